#pragma once
// The About object: the About menu item, the About dialog and the help panel that shows the online
// documentation. One instance, reached through mv::gAbout, created by the main object when the plug-in
// is enabled and deleted at shut-down. Other features open documentation by loading an address into
// helpView and showing helpPanel.

#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/web_view.h"

#include <string>
#include <string_view>

namespace mv {

class mvPrefs;

class About {
public:
    About();
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

    void setPrefs(mvPrefs* p) { prefs = p; }
    // Adds the About item to the host's About menu group, reusing the group another of the maker's
    // plug-ins made.
    void addAboutMenu();
    // Builds the About dialog and the help panel once.
    void buildAboutDialog();
    // Destroys the native windows of the About dialog and the help panel; the handles stay, empty.
    void destroyWindows();
    // Removes the About menu item, and the group when this plug-in made it.
    void removeAboutMenu();

    // Select callback of the About item: the host line, then the dialog, modally.
    void showAboutDialog();
    // The help panel's resize callback: the web view fills the panel above a row of buttons.
    void layoutHelpPanel();

    // Dialog handlers.
    void closeAboutDialog();
    void openHomePage();
    void checkForUpdates();
    void openDocumentation();
    void openSupport();
    void showAcknowledgements();
    // Help panel handlers.
    void goBack();
    void goHome();
    void goForward();
    void openInBrowser();
    void closeHelpPanel();

    // The maker's pages.
    static std::string homePage();
    static std::string documentationPage();
    static std::string supportPage();
    // Only web pages go to the system browser: http and https addresses with a host.
    static bool isWebAddress(std::string_view url);

    mvPrefs* prefs = nullptr;  // not owned
    hdi::core::Panel helpPanel;
    hdi::core::WebView helpView;
    hdi::core::Button openInBrowserButton;
    hdi::core::Button closeButton;
    hdi::core::Button homeButton;
    hdi::core::Button forwardButton;
    hdi::core::Button backButton;
    std::string versionText;
    std::string noticeText;
    std::string hostText;
    hdi::core::MenuGroup aboutGroup;
    hdi::core::MenuItem aboutItem;
    hdi::core::Label hostLabel;
    hdi::core::Label versionLabel;
    hdi::core::Label noticeLabel;
    hdi::core::Button acknowledgementsButton;
    hdi::core::Button documentationButton;
    hdi::core::Button supportButton;
    hdi::core::ModalDialog aboutDialog;

    // Loads a page into the help view and shows the panel.
    void showPage(const std::string& url);
};

extern About* gAbout;

}  // namespace mv
