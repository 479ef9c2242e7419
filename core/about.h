#pragma once
// The About object: the About menu item, the About dialog and the help panel that shows the online
// documentation. One instance, reached through mv::gAbout, created by the main object when the plug-in
// is enabled and deleted at shut-down.

namespace mv {

class mvPrefs;

class About {
public:
    About();
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

    void setPrefs(mvPrefs* p) { prefs = p; }
    // Adds the About item to the host's About menu group.
    void addAboutMenu();
    // Builds the About dialog and the help panel once.
    void buildAboutDialog();
    // Destroys the native windows of the About dialog and the help panel; the handles stay, empty.
    void destroyWindows();
    // Removes the About menu group and item from the host.
    void removeAboutMenu();

    mvPrefs* prefs = nullptr;  // not owned
};

extern About* gAbout;

}  // namespace mv
