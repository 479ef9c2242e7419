#pragma once
// "AI Art Suite": the host's basic queries on art, as the plug-in calls them directly.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kArtSuiteName = "AI Art Suite";
inline constexpr int kArtSuiteVersion = 21;

struct ArtSuite {
    // The art's name; isDefault says the art has no name of its own and name holds the host's
    // description of its kind ("<Path>", "<Group>", ...).
    QorErr (*getArtName)(ArtID art, std::string* name, bool* isDefault);
    QorErr (*setArtName)(ArtID art, const std::string& name);
    QorErr (*getArtType)(ArtID art, int* kind);
    QorErr (*getArtParent)(ArtID art, ArtID* parent);
    QorErr (*getArtFirstChild)(ArtID art, ArtID* child);
    QorErr (*getArtSibling)(ArtID art, ArtID* sibling);   // the next one down
    QorErr (*getArtUserAttributes)(ArtID art, int mask, int* attributes);
    QorErr (*setArtUserAttributes)(ArtID art, int mask, int attributes);
    QorErr (*disposeArt)(ArtID art);
    QorErr (*validArt)(ArtID art, bool* valid);

    // The art's note: the "AdobeNoteAttribute" text of its dictionary ("" and hasNote false when none).
    QorErr (*hasNote)(ArtID art, bool* has);
    QorErr (*getNote)(ArtID art, std::string* note);
    // An empty text deletes the note.
    QorErr (*setNote)(ArtID art, const std::string& note);
    QorErr (*deleteNote)(ArtID art);
};

}  // namespace qorsuite::ai
