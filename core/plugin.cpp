#include "core/plugin.h"

#include "core/about.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/prefs.h"
#include "core/registration.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"

namespace qor {

namespace {
// Framework cursor types of the sixteen cursors; 0 marks the three pictures loaded later.
constexpr std::array<int, Plugin::kCursorCount> kCursorTypes{20, 230, 230, 440, 420, 450, 430, 140, 150,
                                                             0,  0,   0,   190, 200, 210, 220};
struct PictureCursor {
    std::size_t slot;
    int light1x, light15x, light2x;
};
constexpr std::array<PictureCursor, 3> kPictureCursors{{{9, 16004, 16006, 16005},
                                                        {10, 16008, 16010, 16009},
                                                        {11, 16012, 16014, 16013}}};
}  // namespace

Plugin::Plugin(hdi::core::Plugin* framework) : framework_(framework) {
    for (std::size_t i = 0; i < kCursorCount; ++i)
        if (kCursorTypes[i] != 0) cursors[i] = hdi::core::Cursor(kCursorTypes[i]);
    if (framework_) framework_->setName("Quorvane");
    {
        // Back to the defaults, whatever an earlier load of the plug-in left behind.
        const mvGlobals fresh;
        gGlobals = fresh;
    }
    gGlobals.checkHostVersion("Quorvane");
    if (gGlobals.enabled) {
        mv::gAbout = new mv::About();
        mv::gPrefs = new mv::mvPrefs();
        mv::gAbout->setPrefs(mv::gPrefs);
        loadPictureCursors();
    }
}

Plugin::~Plugin() { framework_ = nullptr; }

void Plugin::loadPictureCursors() {
    for (const PictureCursor& c : kPictureCursors)
        cursors[c.slot] = hdi::core::Cursor(c.light1x, c.light15x, c.light2x, 10, 9);
}

void Plugin::startup() {
    if (!gGlobals.enabled) return;
    gGlobals.resetDocumentData();
    // The link to CADtools is established by its answers alone: until it has answered, no CADtools scale is in
    // force, whatever the preferences say.
    gGlobals.cadValid = false;
    if (mv::gPrefs) mv::gPrefs->startup();
    // A document the host kept open across the plug-in's restart holds its own settings: they are read before
    // anything of the start-up writes the settings record, which would otherwise take the defaults.
    if (mv::gPrefs && hdi::core::currentDocument()) mv::gPrefs->readDocumentData();
    if (mv::gAbout) mv::gAbout->addAboutMenu();
    acquireHostSuites();
    if (mv::gPrefs && mv::gPrefs->firstRun)
        hdi::core::showAlert("Some Windows display settings may not be compatible with Quorvane' Projection panel with "
                             "system display scaling set at 125%. If you experience problems with it, please contact "
                             "Support at https://www.morvain.com/support/");
    createTools();
    lineStrokeWeight = gGlobals.defaultWt;
    createMenus();
    createNotifiersAndHandlers();
    createAnnotator();
    registerArrowKeys();
    applyStartValues(operationParams, gGlobals.currentProjection.zAxis);
    registerActions();

    lineStyle = hdi::core::PathStyle();
    lineStyle.fill.on = false;
    lineStyle.stroke.on = true;
    lineStyle.stroke.color = hdi::core::ArtColor::black();
    lineStyle.stroke.width = gGlobals.defaultWt;
    lineStyle.stroke.cap = hdi::core::StrokeCap::Round;
    lineStyle.stroke.join = hdi::core::StrokeJoin::Round;
    lineStyle.stroke.miterLimit = 1;

    gGlobals.xformOpMode = 1;
    gGlobals.xformAxis = 1;
    forgetOriginalEdits();
    unregisterDragKeys();
    gGlobals.useAuxProjectionForTools = false;
    gGlobals.auxProjection = gGlobals.currentProjection;
    gGlobals.workingProjection = gGlobals.currentProjection;
    const Projection iso = makeProjectionFromAxes(30, 30);
    gGlobals.lightProjection = makeProjection(iso.viewTilt + gGlobals.lightTilt, iso.viewTurn - gGlobals.lightTurn,
                                              iso.viewSpin);
    currentFastenerPreset = nullptr;
}

void Plugin::postStartup() {
    if (!gGlobals.enabled) return;
    if (mv::gAbout) mv::gAbout->buildAboutDialog();
    if (mv::gPrefs) mv::gPrefs->postStartup();
    clearBaseToolNumber();
    buildInterface();
    // The panels then show the open document as they show a document made current.
    if (hdi::core::currentDocument()) onDocumentChanged();
}

void Plugin::preShutdown() {
    if (!gGlobals.enabled) return;
    if (mv::gAbout) mv::gAbout->destroyWindows();
    if (mv::gPrefs) {
        mv::gPrefs->preShutdown();
        mv::gPrefs->savePrefs();
    }
    destroyPanelWindows();
    currentFastenerPreset = nullptr;
    destroyDialogWindows();
}

void Plugin::shutdown() {
    if (!gGlobals.enabled) return;
    if (mv::gAbout) mv::gAbout->removeAboutMenu();
    if (mv::gPrefs) mv::gPrefs->shutdown();
    delete mv::gAbout;
    mv::gAbout = nullptr;
    delete mv::gPrefs;
    mv::gPrefs = nullptr;
    releaseHostSuites();

    if (framework_) {
        hdi::core::Dispatcher& d = framework_->dispatcher();
        d.removeAnnotator(annotator);
        for (int type : {390, 400, 10, 800}) d.removeMessageHandler(type);
        for (hdi::core::Notifier& n : notifiers) d.removeNotifier(n);
    }
    annotator.destroy();
    for (hdi::core::Tool& t : tools) t.destroy();
    for (std::size_t i = 0; i < kReferencePointsItem; ++i) menuItems[i].destroy();
    for (hdi::core::MenuGroup& group : menuGroups) group.destroy();
    menuItems[kReferencePointsItem].destroy();
    gGlobals.viewZones.clear();
}

}  // namespace qor
