/*
 * Puts an item in the host's About menu, opens a modal dialog from it, and shows the maker's web
 * pages in a resizable help panel. Both windows are built together by buildAboutDialog, which has
 * to run before a handler shows or fills them. Dialog buttons that lead to a page close the dialog
 * and go through showPage, which loads the address into the panel's web view. The panel's own
 * buttons then act on that same view. Callbacks hold a plain pointer to the About object, so it
 * must outlive the menu item and the windows.
 */
#include "core/about.h"

#include "core/base_prefs.h"
#include "core/measurement_text.h"
#include "core/prefs.h"
#include "core/update_reply.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/image_ids.h"

#include <cctype>

namespace mv {

About* gAbout = nullptr;

namespace {
// Compared with the names of the host's groups in addAboutMenu, so a changed spelling would start
// a second group instead of joining the existing one.
constexpr const char* kAboutGroupName = "About Morvain Plugins";
constexpr const char* kProduct = "Quorvane";
constexpr const char* kNotice = "\xC2\xA9 Morvain. All rights reserved.";
constexpr const char* kFrameworkSite = "https://www.hotdoor.com";
constexpr int kLogo = 16500;

using AboutCallback = hdi::core::__Callback<About>;

// Binds the handler to the given About object before the button joins the window. Callers may drop
// the returned button; those of the help panel are kept because layoutHelpPanel moves them.
hdi::core::Button addButton(hdi::core::Window& window, hdi::core::Point at, const std::string& title, double width,
                            int type, About* about, void (About::*handler)()) {
    hdi::core::Button b(at, title, width, type);
    b.setClickCallback(AboutCallback(about, handler));
    window.addWidget(b);
    return b;
}
}  // namespace

About::About() = default;
About::~About() = default;

std::string About::homePage() { return mvBasePrefs::kSite; }
// The site address carries no slash at its end, so each path added to it starts with one.
std::string About::documentationPage() { return std::string(mvBasePrefs::kSite) + "/documentation/quorvane-docs/"; }
std::string About::supportPage() { return std::string(mvBasePrefs::kSite) + "/support/"; }

bool About::isWebAddress(std::string_view url) {
    std::string scheme;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//" || rest.size() == 2) return false;
    const char host = rest[2];
    return host != '/' && host != '?' && host != '#' && host != '@';
}

void About::addAboutMenu() {
    // Cleared first, so that the isEmpty test after the loop tells whether a group of that name
    // was found.
    aboutGroup = hdi::core::MenuGroup();
    for (const hdi::core::MenuGroup& g : hdi::core::MenuGroup::hostGroups()) {
        if (!g.isEmpty() && g.name() == kAboutGroupName) {
            aboutGroup = g;
            break;
        }
    }
    if (aboutGroup.isEmpty()) aboutGroup = hdi::core::MenuGroup(hdi::core::kAboutMenuGroup, kAboutGroupName, 1);
    aboutItem = hdi::core::MenuItem(aboutGroup, std::string(kProduct) + "...", AboutCallback(this, &About::showAboutDialog));
}

void About::buildAboutDialog() {
    // Guards the help panel as well: while the dialog exists, a second call leaves both windows
    // alone.
    if (!aboutDialog.isEmpty()) return;
    aboutDialog = hdi::core::ModalDialog(std::string("About ") + kProduct, {300, 264});
    // Lies beyond the dialog's width of 300, with no title and no width, so the default button
    // closes the dialog without being seen.
    addButton(aboutDialog, {310, 0}, "", 0, hdi::core::Button::kDefaultButton, this, &About::closeAboutDialog);
    hdi::core::Label logo(hdi::core::Rect::fromOriginSize({0, 0}, {300, 104}),
                          hdi::core::ImageWithRolloverIDs(hdi::core::ImageIDs(kLogo)));
    logo.setClickCallback(AboutCallback(this, &About::openHomePage));
    aboutDialog.addWidget(logo);
    versionText = "Version " + std::string(kOwnVersion);
    noticeText = kNotice;
    // Stays blank until showAboutDialog fills it in at each opening.
    hostText.clear();
    versionLabel = hdi::core::Label({20, 116}, versionText, 270);
    aboutDialog.addWidget(versionLabel);
    noticeLabel = hdi::core::Label({20, 130}, noticeText, 270);
    aboutDialog.addWidget(noticeLabel);
    hostLabel = hdi::core::Label({20, 154}, hostText, 270);
    aboutDialog.addWidget(hostLabel);
    addButton(aboutDialog, {20, 196}, "Check for updates", 155, hdi::core::Button::kPlainButton, this,
              &About::checkForUpdates);
    documentationButton = addButton(aboutDialog, {20, 224}, "Documentation", 155, hdi::core::Button::kPlainButton,
                                    this, &About::openDocumentation);
    documentationButton.setTooltip("Open online documentation in your browser");
    supportButton = addButton(aboutDialog, {185, 224}, "Support", 95, hdi::core::Button::kPlainButton, this,
                              &About::openSupport);
    supportButton.setTooltip("Open online support in your browser");
    acknowledgementsButton = addButton(aboutDialog, {20, 252}, "Acknowledgements", 155,
                                       hdi::core::Button::kPlainButton, this, &About::showAcknowledgements);
    addButton(aboutDialog, {185, 252}, "OK", 95, hdi::core::Button::kCancelButton, this, &About::closeAboutDialog);
    // The last row of buttons starts at 252, so the dialog needs more than the 264 it was created
    // with.
    aboutDialog.setSize({300, 288});

    helpPanel = hdi::core::Panel(std::string(kProduct) + " Help", {600, 800}, true, true,
                                 hdi::core::ImageIDs(20000, 20002, 20001, 20005, 20007, 20006));
    helpView = hdi::core::WebView(hdi::core::Rect::fromOriginSize({0, 0}, {500, 470}));
    helpView.load(documentationPage());
    helpPanel.addWidget(helpView);
    helpPanel.setMinimumSize({336, 200});
    helpPanel.setResizeCallback(AboutCallback(this, &About::layoutHelpPanel));
    backButton = addButton(helpPanel, {6, 476}, "<", 20, hdi::core::Button::kPlainButton, this, &About::goBack);
    homeButton = addButton(helpPanel, {32, 476}, "Home", 80, hdi::core::Button::kPlainButton, this, &About::goHome);
    forwardButton = addButton(helpPanel, {118, 476}, ">", 20, hdi::core::Button::kPlainButton, this, &About::goForward);
    openInBrowserButton = addButton(helpPanel, {92, 476}, "Open in browser", 100, hdi::core::Button::kPlainButton,
                                    this, &About::openInBrowser);
    closeButton = addButton(helpPanel, {420, 476}, "Close", 80, hdi::core::Button::kPlainButton, this,
                            &About::closeHelpPanel);
    // A panel the host restored as shown gets the start page once more.
    if (helpPanel.visible()) helpView.load(documentationPage());
    // The positions given above are provisional; this call sets them from the panel's real size,
    // and must come after all five buttons exist.
    layoutHelpPanel();
}

void About::destroyWindows() {
    aboutDialog.destroy();
    helpPanel.destroy();
}

void About::removeAboutMenu() {
    aboutItem.destroy();
    aboutGroup.destroy();  // does nothing to a group another plug-in made
}

void About::showAboutDialog() {
    // The text has to be complete before show, which runs the dialog modally. Without a version
    // the line is the bare application name, with no dash.
    hostText = hdi::core::Illustrator::appName();
    const std::string version = hdi::core::Illustrator::versionText();
    if (!version.empty()) hostText += " - " + version;
    hostLabel.setText(hostText);
    aboutDialog.show();
}

void About::layoutHelpPanel() {
    const hdi::core::Size size = helpPanel.frame().size();
    const double w = size.width, h = size.height;
    // The lowest 36 units are kept for the buttons, which start 6 below the view: a height of 800
    // gives a view of 764 and a row at 770.
    helpView.setSize({w, h - 36});
    const double y = h - 36 + 6;
    backButton.setLocation({6, y});
    homeButton.setLocation({32, y});
    forwardButton.setLocation({118, y});
    // Centres the 100 wide button between the end of the forward button at 138 and the Close
    // button at w - 86. At a width of 600 it starts at 276; at the minimum of 336 it starts at
    // 144, leaving gaps of 6 on both sides.
    openInBrowserButton.setLocation({(w - 86 - 138 - 100) * 0.5 + 138, y});
    closeButton.setLocation({w - 86, y});
}

void About::showPage(const std::string& url) {
    helpView.load(url);
    helpPanel.show();
}

void About::closeAboutDialog() { aboutDialog.dismiss(); }

void About::openHomePage() {
    // The modal dialog is closed first, so that it does not hold the user's input while the help
    // panel is up.
    aboutDialog.dismiss();
    showPage(homePage());
}

void About::checkForUpdates() {
    aboutDialog.dismiss();
    // True marks the check as the user's own. With no preferences object set, the button just
    // closes the dialog.
    if (prefs) prefs->checkForUpdate(true);
}

void About::openDocumentation() {
    aboutDialog.dismiss();
    showPage(documentationPage());
}

void About::openSupport() {
    aboutDialog.dismiss();
    showPage(supportPage());
}

void About::showAcknowledgements() {
    const std::string text = std::string("This product was built using Hot Door CORE") + " \n(" + kFrameworkSite + ")";
    // Line breaks are replaced to give the alert a single line of text. The About dialog is not
    // dismissed here.
    hdi::core::showAlert(qor::replaceAll(text, "\n", "; "));
    hdi::core::Widget::giveFocusToHost();
}

void About::goBack() {
    hdi::core::Widget::giveFocusToHost();
    helpView.goBack();
}

void About::goForward() {
    hdi::core::Widget::giveFocusToHost();
    helpView.goForward();
}

void About::goHome() {
    hdi::core::Widget::giveFocusToHost();
    helpView.load(documentationPage());
    // Holding Alt while clicking Home also reloads the page after loading it.
    if (hdi::core::Illustrator::modifierKeys() & hdi::core::kAltKey) helpView.reload();
}

void About::openInBrowser() {
    hdi::core::Widget::giveFocusToHost();
    // A page reached through links may have any address; only web pages leave for the system browser.
    const std::string url = helpView.currentURL();
    if (isWebAddress(url)) hdi::core::Illustrator::openURL(url);
    // The panel is hidden even when the address was refused and no browser was opened.
    helpPanel.hide();
}

void About::closeHelpPanel() { helpPanel.hide(); }

}  // namespace mv
