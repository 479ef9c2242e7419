// The runtime suites the framework relies on: notifiers, menus, tools and cursors, annotators and drawing,
// key hooks, timers and the application.

#include "platform/host/suites/runtime_suites_internal.h"

#include <cmath>

namespace qorhost::suites {

namespace {

// ---- notifiers ----
QorErr addNotifier(void* ref, const char* name, QorHandle* out) {
    // The handle is set to 0 before any check, the pattern of the add functions in this file:
    // after a failure the caller holds 0 and not an old handle.
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !name || !*name || !out) return kQorBadParameter;
    *out = host()->addNotifier(p, name);
    return *out ? kQorNoErr : kQorBadParameter;
}
QorErr removeNotifier(QorHandle h) { return host() && host()->removeNotifier(h) ? kQorNoErr : kQorBadParameter; }
// Only the flag changes; the notifier stays registered and can be switched on again with the same
// handle.
QorErr setNotifierActive(QorHandle h, bool active) {
    NotifierRecord* n = host() ? host()->notifier(h) : nullptr;
    if (!n) return kQorBadParameter;
    n->active = active;
    return kQorNoErr;
}
// An unknown handle reads as inactive, so false alone does not show that the notifier exists.
bool isNotifierActive(QorHandle h) {
    NotifierRecord* n = host() ? host()->notifier(h) : nullptr;
    return n && n->active;
}
const QorNotifierSuite kNotifierSuite{&addNotifier, &removeNotifier, &setNotifierActive, &isNotifierActive};

// ---- menus ----
std::string gMenuText;
// The name must be given but may be empty, unlike a notifier's name. A handle of 0 from the menus
// is turned into an error code.
QorErr addGroup(void* ref, std::int32_t code, QorHandle parent, const char* name, std::int32_t options, QorHandle* out) {
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !name || !out) return kQorBadParameter;
    *out = host()->menus().addGroup(p, code, parent, name, options);
    return *out ? kQorNoErr : kQorBadParameter;
}
QorErr removeGroup(QorHandle g) { return host() && host()->menus().removeGroup(g) ? kQorNoErr : kQorBadParameter; }
std::int32_t groupCount() { return host() ? static_cast<std::int32_t>(host()->menus().groups().size()) : 0; }
// The range is checked before the cast, because -1 as a size_t would become a huge index. With
// three groups, 0 to 2 are valid and anything else gives 0. An index is only a position, so it
// should not be kept across changes to the groups.
QorHandle groupAt(std::int32_t i) {
    if (!host() || i < 0 || i >= groupCount()) return 0;
    return host()->menus().groups()[static_cast<std::size_t>(i)].handle;
}
// Null means an unknown group, which differs from a group with an empty name. The text goes
// through gMenuText, which itemText uses too, so copy it before the next call to either.
const char* groupName(QorHandle g) {
    const MenuGroupRecord* r = host() ? host()->menus().group(g) : nullptr;
    return r ? keep(gMenuText, r->name) : nullptr;
}
QorErr addItem(void* ref, std::int32_t code, QorHandle group, const char* text, QorHandle* out) {
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !text || !out) return kQorBadParameter;
    *out = host()->menus().addItem(p, code, group, text);
    return *out ? kQorNoErr : kQorBadParameter;
}
QorErr removeItem(QorHandle i) { return host() && host()->menus().removeItem(i) ? kQorNoErr : kQorBadParameter; }
// Gives null both without a host and for an unknown handle, so the item functions below need one
// test for the two cases.
MenuItemRecord* item(QorHandle i) { return host() ? host()->menus().item(i) : nullptr; }
QorErr setItemText(QorHandle i, const char* text) {
    MenuItemRecord* r = item(i);
    if (!r || !text) return kQorBadParameter;
    r->text = text;
    return kQorNoErr;
}
const char* itemText(QorHandle i) {
    MenuItemRecord* r = item(i);
    return r ? keep(gMenuText, r->text) : nullptr;
}
QorErr setItemEnabled(QorHandle i, bool on) {
    MenuItemRecord* r = item(i);
    if (!r) return kQorBadParameter;
    r->enabled = on;
    return kQorNoErr;
}
// False covers a disabled item and an unknown one alike; only setItemEnabled reports a bad handle.
bool isItemEnabled(QorHandle i) {
    MenuItemRecord* r = item(i);
    return r && r->enabled;
}
QorErr setItemChecked(QorHandle i, bool on) {
    MenuItemRecord* r = item(i);
    if (!r) return kQorBadParameter;
    r->checked = on;
    return kQorNoErr;
}
bool isItemChecked(QorHandle i) {
    MenuItemRecord* r = item(i);
    return r && r->checked;
}
// The entries are matched to the struct's fields by position, so a new function must be added at
// the same place in both.
const QorMenuSuite kMenuSuite{&addGroup,     &removeGroup,  &groupCount,     &groupAt,       &groupName,
                              &addItem,      &removeItem,   &setItemText,    &itemText,      &setItemEnabled,
                              &isItemEnabled, &setItemChecked, &isItemChecked};

// ---- tools and cursors ----
QorErr addTool(void* ref, const QorToolSpec* spec, QorHandle* out, std::int32_t* number) {
    // Both outputs get their "none" values before the checks: 0 for the handle and
    // kQorNoToolNumber for the number. They are replaced only at the end, once the tool exists.
    if (out) *out = 0;
    if (number) *number = kQorNoToolNumber;
    PluginRecord* p = plugin(ref);
    // Title and internal name are required, as are both outputs. Icon numbers are not checked
    // here, since a tool may come without icons.
    if (!p || !spec || !spec->title || !spec->internalName || !out || !number) return kQorBadParameter;
    const ToolRecord* t = host()->toolbox().add(p, spec->title, spec->internalName, spec->iconKind, spec->lightIcon,
                                                spec->darkIcon, spec->options, spec->groupToolNumber, spec->setToolNumber);
    if (!t) return kQorBadParameter;
    // Skipped when both icon numbers are 0. The result is not looked at, so a picture problem does
    // not undo a tool that has already been added; dImage below is stricter.
    if (t->lightIcon || t->darkIcon) host()->notePictures(p, t->icons(), "tool \"" + t->title + "\"");
    *out = t->handle;
    *number = t->number;
    return kQorNoErr;
}
QorErr removeTool(QorHandle t) { return host() && host()->toolbox().remove(t) ? kQorNoErr : kQorBadParameter; }
// An unknown tool gives the same number that addTool sets on failure, so callers need to test for
// one value only.
std::int32_t toolNumber(QorHandle t) {
    const ToolRecord* r = host() ? host()->toolbox().find(t) : nullptr;
    return r ? r->number : kQorNoToolNumber;
}
QorErr selectTool(QorHandle t) { return host() && host()->selectTool(t) ? kQorNoErr : kQorBadParameter; }
QorHandle currentTool() { return host() ? host()->toolbox().current() : 0; }
QorErr setCursorKind(std::int32_t kind) {
    if (!host()) return kQorBadParameter;
    host()->setCursorKind(kind);
    return kQorNoErr;
}
QorErr setCursorImages(std::int32_t id1, std::int32_t id15, std::int32_t id2, std::int32_t hotX, std::int32_t hotY) {
    if (!host()) return kQorBadParameter;
    // The call carries no plug-in reference, so the host is asked which plug-in is calling; the
    // picture numbers are handed over together with that plug-in.
    host()->setCursorImages(host()->callingPlugin(), {id1, id15, id2}, hotX, hotY);
    return kQorNoErr;
}
QorErr setOptionsDialog(QorHandle t, QorHandle dialog) {
    return host() && host()->toolbox().setOptionsDialog(t, dialog) ? kQorNoErr : kQorBadParameter;
}
const QorToolSuite kToolSuite{&addTool,     &removeTool,    &toolNumber,      &selectTool,
                              &currentTool, &setCursorKind, &setCursorImages, &setOptionsDialog};

// ---- annotators and drawing ----
QorErr addAnnotator(void* ref, const char* name, QorHandle* out) {
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !name || !out) return kQorBadParameter;
    *out = host()->addAnnotator(p, name);
    return *out ? kQorNoErr : kQorBadParameter;
}
QorErr removeAnnotator(QorHandle a) { return host() && host()->removeAnnotator(a) ? kQorNoErr : kQorBadParameter; }
// The annotator keeps its registration and handle while it is off.
QorErr setAnnotatorActive(QorHandle a, bool on) {
    AnnotatorRecord* r = host() ? host()->annotator(a) : nullptr;
    if (!r) return kQorBadParameter;
    r->active = on;
    return kQorNoErr;
}
bool isAnnotatorActive(QorHandle a) {
    AnnotatorRecord* r = host() ? host()->annotator(a) : nullptr;
    return r && r->active;
}
QorErr invalidateAll() {
    if (!host()) return kQorBadParameter;
    host()->invalidateAnnotations();
    return kQorNoErr;
}
const QorAnnotatorSuite kAnnotatorSuite{&addAnnotator, &removeAnnotator, &setAnnotatorActive, &isAnnotatorActive,
                                        &invalidateAll};

// Looks up the recording behind a context handle. The drawing functions do this on each call and
// do not store the pointer, so a handle the host no longer knows ends in an error code or a
// neutral result.
DrawRecording* ctx(QorHandle c) { return host() ? host()->drawContext(c) : nullptr; }
bool finite(QorDrawPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// The common gate for shapes, text and images. The points are checked before the operation is
// added, so one bad coordinate drops the whole of it: a polygon of five points with one NaN adds
// nothing.
QorErr addOp(QorHandle c, DrawOp op) {
    DrawRecording* r = ctx(c);
    if (!r) return kQorBadParameter;
    for (const auto& [x, y] : op.points)
        if (!std::isfinite(x) || !std::isfinite(y)) return kQorBadParameter;
    r->add(std::move(op));
    return kQorNoErr;
}
// Colour, line width and font go straight to the recording as settings and not through addOp, so
// the order of these calls relative to the shapes has to be kept.
QorErr dSetColor(QorHandle c, double r, double g, double b, double o) {
    DrawRecording* rec = ctx(c);
    if (!rec) return kQorBadParameter;
    rec->setColor(r, g, b, o);
    return kQorNoErr;
}
QorErr dGetColor(QorHandle c, double* r, double* g, double* b, double* o) {
    DrawRecording* rec = ctx(c);
    // All four outputs are required because they are passed on as references.
    if (!rec || !r || !g || !b || !o) return kQorBadParameter;
    rec->getColor(*r, *g, *b, *o);
    return kQorNoErr;
}
QorErr dSetLineWidth(QorHandle c, double w) {
    DrawRecording* rec = ctx(c);
    if (!rec) return kQorBadParameter;
    rec->setLineWidth(w);
    return kQorNoErr;
}
QorErr dSetFont(QorHandle c, std::int32_t kind, double size) {
    DrawRecording* rec = ctx(c);
    if (!rec) return kQorBadParameter;
    rec->setFont(kind, size);
    return kQorNoErr;
}
QorErr dLine(QorHandle c, QorDrawPoint a, QorDrawPoint b) {
    DrawOp op;
    op.kind = DrawOp::Line;
    op.points = {{a.x, a.y}, {b.x, b.y}};
    return addOp(c, std::move(op));
}
// The corners are stored as given, without sorting. With a at (50, 50) and b at (10, 20) the first
// point stays the larger one, so code that reads the operation cannot assume the first corner is
// the smaller.
QorErr dRect(QorHandle c, QorDrawPoint a, QorDrawPoint b, bool filled) {
    DrawOp op;
    op.kind = DrawOp::Rect;
    op.points = {{a.x, a.y}, {b.x, b.y}};
    op.filled = filled;
    return addOp(c, std::move(op));
}
QorErr dEllipse(QorHandle c, QorDrawPoint a, QorDrawPoint b, bool filled) {
    DrawOp op;
    op.kind = DrawOp::Ellipse;
    op.points = {{a.x, a.y}, {b.x, b.y}};
    op.filled = filled;
    return addOp(c, std::move(op));
}
// The count is signed, so zero and negative values are refused before the loop. A single point is
// accepted. Coordinates are checked later, in addOp.
QorErr dPolygon(QorHandle c, const QorDrawPoint* pts, std::int32_t n, bool closed, bool filled) {
    if (!pts || n <= 0) return kQorBadParameter;
    DrawOp op;
    op.kind = DrawOp::Polygon;
    for (std::int32_t i = 0; i < n; ++i) op.points.emplace_back(pts[i].x, pts[i].y);
    op.closed = closed;
    op.filled = filled;
    return addOp(c, std::move(op));
}
QorErr dText(QorHandle c, const char* text, QorDrawPoint at) {
    // The position is tested before the text is stored in an operation; addOp tests it again along
    // with all other points.
    if (!text || !finite(at)) return kQorBadParameter;
    DrawOp op;
    op.kind = DrawOp::Text;
    op.points = {{at.x, at.y}};
    op.text = text;
    return addOp(c, std::move(op));
}
// An unknown context and a null text both measure 0.0, the same as text without width, so the
// result cannot serve as an error test.
double dMeasureText(QorHandle c, const char* text) {
    DrawRecording* rec = ctx(c);
    return rec && text ? rec->measureText(text) : 0.0;
}
QorErr dImage(QorHandle c, std::int32_t id, QorDrawPoint at) {
    DrawRecording* r = ctx(c);
    if (!r) return kQorBadParameter;
    // notePictures is given a set of ten picture numbers, as for a tool's icons. A drawn image has
    // just one, so it fills every place: 7 is passed as ten sevens.
    std::array<int, 10> ids;
    ids.fill(id);
    // The recording's owner says whose picture is meant, since the call has no plug-in reference.
    // A refusal stops the drawing before anything is added to the recording.
    if (!host()->notePictures(r->owner(), ids, "annotator drawing", Host::PictureNeed::Drawn)) return kQorBadParameter;
    DrawOp op;
    op.kind = DrawOp::Image;
    op.points = {{at.x, at.y}};
    op.imageId = id;
    return addOp(c, std::move(op));
}
const QorDrawingSuite kDrawingSuite{&dSetColor, &dGetColor, &dSetLineWidth, &dSetFont, &dLine,       &dRect,
                                    &dEllipse,  &dPolygon,  &dText,         &dMeasureText, &dImage};

// ---- keys ----
QorErr registerKey(void* ref, std::int32_t code, QorHandle* out) {
    // The same contract as the other add functions: 0 on failure, otherwise a handle for
    // unregisterKey.
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !out) return kQorBadParameter;
    *out = host()->registerKey(p, code);
    return *out ? kQorNoErr : kQorBadParameter;
}
QorErr unregisterKey(QorHandle h) { return host() && host()->unregisterKey(h) ? kQorNoErr : kQorBadParameter; }
const QorKeySuite kKeySuite{&registerKey, &unregisterKey};

// ---- timers ----
QorErr scheduleTimer(void* ref, double delay, QorHandle* out) {
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    // NaN needs the isfinite test, because comparing it with 0 is false and it would pass as a
    // delay. A delay of 0 is allowed; negative and infinite ones are refused.
    if (!p || !out || !std::isfinite(delay) || delay < 0) return kQorBadParameter;
    *out = host()->scheduleTimer(p, delay);
    return kQorNoErr;
}
QorErr cancelTimer(QorHandle t) { return host() && host()->clock().cancel(t) ? kQorNoErr : kQorBadParameter; }
// Gives 0.0 without a host, which a caller cannot tell from a clock that stands at zero.
double timeOfDay() { return host() ? host()->clock().timeOfDay() : 0.0; }
std::int64_t today() { return host() ? host()->clock().today() : 0; }
const QorTimerSuite kTimerSuite{&scheduleTimer, &cancelTimer, &timeOfDay, &today};

// ---- application ----
std::string gAppText;
std::int32_t majorVersion() { return host() ? host()->options().majorVersion : 0; }
// This text and those of machineID, appDataFolder and appName share gAppText, so a caller should
// copy one before asking for the next. Without a host they give an empty literal, not null.
const char* versionText() { return host() ? keep(gAppText, host()->options().versionText) : ""; }
const char* machineID() { return host() ? keep(gAppText, host()->options().machineID) : ""; }
std::uint32_t modifierKeys() { return host() ? host()->modifierKeys : 0; }
std::uint32_t mouseButtons() { return host() ? host()->mouseButtons : 0; }
QorErr screenSize(double* w, double* h) {
    // Unlike the add functions, nothing is written on failure, so the caller's variables keep
    // their earlier contents.
    if (!host() || !w || !h) return kQorBadParameter;
    *w = host()->options().screenWidth;
    *h = host()->options().screenHeight;
    return kQorNoErr;
}
std::int32_t documentCount() { return host() ? host()->documentCount() : 0; }
QorErr pushAppContext(void* ref) { return host() ? host()->pushAppContext(plugin(ref)) : kQorBadParameter; }
QorErr popAppContext(void* ref) { return host() ? host()->popAppContext(plugin(ref)) : kQorBadParameter; }
QorErr openURL(const char* url) {
    if (!host() || !url || !*url) return kQorBadParameter;
    // The address is only added to the host's list; no browser is started here.
    host()->openedURLs.push_back(url);
    return kQorNoErr;
}
const char* appDataFolder() { return host() ? keep(gAppText, host()->appDataFolder()) : ""; }
QorErr setPluginName(void* ref, const char* name) {
    PluginRecord* p = plugin(ref);
    if (!p || !name) return kQorBadParameter;
    p->name = name;
    return kQorNoErr;
}
QorErr addPluginGroup(void* ref, const char* name, QorHandle* out) {
    if (out) *out = 0;
    PluginRecord* p = plugin(ref);
    if (!p || !name || !out) return kQorBadParameter;
    *out = host()->addPluginGroup(p, name);
    return *out ? kQorNoErr : kQorBadParameter;
}
// A null name and a missing host both answer false, the same as a plug-in that is not there.
bool hasPlugin(const char* name) { return host() && name && host()->hasPlugin(name); }
// Names, caller and selector are checked here, while data and size pass through as given. The
// host's own result is returned, so a caller should compare with kQorNoErr and not look for one
// particular error.
QorErr sendPluginMessage(const char* name, const char* caller, const char* selector, void* data, std::uint64_t size) {
    if (!host() || !name || !caller || !selector) return kQorBadParameter;
    return host()->sendToPeer(name, caller, selector, data, size);
}
QorErr focusDocumentWindow() {
    if (!host()) return kQorBadParameter;
    // Requests are counted and no window is touched, so repeated calls each add one.
    ++host()->documentFocusRequests;
    return kQorNoErr;
}
const char* appName() { return host() ? keep(gAppText, host()->options().appName) : ""; }
const QorApplicationSuite kApplicationSuite{&majorVersion,   &versionText,    &machineID,     &modifierKeys,
                                            &mouseButtons,   &screenSize,     &documentCount, &pushAppContext,
                                            &popAppContext,  &openURL,        &appDataFolder, &setPluginName,
                                            &addPluginGroup, &hasPlugin,      &sendPluginMessage,
                                            &focusDocumentWindow, &appName};

}  // namespace

// ---- the plug-in's resources ----
QorErr addResource(void* ref, const char* name, const void* data, std::uint64_t size) {
    PluginRecord* p = plugin(ref);
    // Null data is accepted only together with size 0, which lets a plug-in register an empty
    // resource. With a larger size the view below would cover memory that is not there.
    if (!p || !name || !*name || (!data && size > 0)) return kQorBadParameter;
    // The module's own bytes, read where they lie while it is loaded: a start-up copies no pictures.
    p->resources.addKept(name, std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)));
    return kQorNoErr;
}
const QorResourceSuite kResourceSuite{&addResource};

// The registry receives the addresses of the constant tables above. They have static storage, so
// the pointers stay good after this function returns.
void publishFrameworkSuites(SuiteRegistry& r) {
    r.add(kQorNotifierSuite, kQorNotifierSuiteVersion, &kNotifierSuite);
    r.add(kQorMenuSuite, kQorMenuSuiteVersion, &kMenuSuite);
    r.add(kQorToolSuite, kQorToolSuiteVersion, &kToolSuite);
    r.add(kQorAnnotatorSuite, kQorAnnotatorSuiteVersion, &kAnnotatorSuite);
    r.add(kQorDrawingSuite, kQorDrawingSuiteVersion, &kDrawingSuite);
    r.add(kQorKeySuite, kQorKeySuiteVersion, &kKeySuite);
    r.add(kQorTimerSuite, kQorTimerSuiteVersion, &kTimerSuite);
    r.add(kQorApplicationSuite, kQorApplicationSuiteVersion, &kApplicationSuite);
    r.add(kQorResourceSuite, kQorResourceSuiteVersion, &kResourceSuite);
}

}  // namespace qorhost::suites
