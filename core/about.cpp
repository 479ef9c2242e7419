#include "core/about.h"

namespace mv {

About* gAbout = nullptr;

About::About() = default;
About::~About() = default;

void About::addAboutMenu() {}
void About::buildAboutDialog() {}
void About::destroyWindows() {}
void About::removeAboutMenu() {}

}  // namespace mv
