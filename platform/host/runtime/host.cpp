/*
 * Builds and tears down the host, loads plug-ins, carries messages to them and keeps the open
 * documents and the plug-ins' registrations. Messages to a plug-in's entry point pass through
 * send, which keeps the plug-in on the calls_ stack while it runs; sendToPeer and
 * pluginGroupForNewArt read that stack to learn who is asking. A registration carries a handle, by
 * which it is found, and an owner, by which forget drops it before the plug-in's module is closed.
 * The current document is an index, -1 when none is open, and a change of it is announced through
 * queued notifiers.
 */
#include "platform/host/runtime/host.h"

#include "platform/host/runtime/path_actions.h"

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace qorhost {

namespace {
Host* gActive = nullptr;
std::atomic<QorHandle> gNextHandle{1};
}  // namespace

// Counting starts at 1, which leaves 0 free as the answer of the add and register methods when
// they refuse.
QorHandle newHandle() { return gNextHandle++; }

Host* Host::active() { return gActive; }

namespace {
// A drawing application keeps the memory it has worked with: by default the C library hands the top of the
// heap back to the system after every large temporary is freed and faults it in again on the next, which
// made page faults the larger part of rebuilding many extruded objects. Set once per process.
void keepFreedHeap() {
#if defined(__GLIBC__)
    static const bool once = [] {
        // 256 << 20 is 256 MiB: less free memory than that at the top of the heap stays with the
        // process. The next setting makes each growth of the heap ask for 16 MiB beyond the need.
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        return true;
    }();
    (void)once;
#endif
}
}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {
    keepFreedHeap();
    gActive = this;
    // The qualified name reaches the free function. Inside the class the plain name is the member
    // that returns appData_, which is still empty here.
    appData_ = options_.appDataFolder.empty() ? qorhost::appDataFolder() : options_.appDataFolder;
    if (!appData_.empty()) {
        const std::string path = (std::filesystem::path(appData_) / "qorhost" / "host-preferences.json").string();
        // A failed load is only noted in the log; the host starts all the same.
        if (!prefs_.load(path)) hostLog_.push_back("host preferences could not be read: " + prefs_.lastError());
    }
    publishRuntimeSuites(registry_);
    publishDocumentSuites(registry_, *this);
    // The host's own actions, there before any plug-in loads. Played by the user, each names its undo step as
    // the host's other edits do; played by a plug-in, it is part of the plug-in's step and takes its name.
    registerPathActions(actions_, [this] { return currentDocument(); }, [this](const std::string& name) {
        if (UndoHistory* h = undoHistory(); h && !callingPlugin()) h->setTexts("Undo " + name, "Redo " + name);
    });
}

Host::~Host() {
    // Plug-ins are unloaded in the destructor's body because forget edits registries that must
    // still exist. The documents then drop this observer before the host is gone.
    withdrawDocumentSuites(registry_);
    while (!plugins_.empty()) unload(plugins_.back().get());
    for (auto& d : documents_) d.doc->removeObserver(this);
    // A host built later may have become the active one, and it keeps that place.
    if (gActive == this) gActive = nullptr;
}

// ---- plug-ins ------------------------------------------------------------------------------------------

PluginRecord* Host::loadModule(const std::string& path, std::string* error) {
    // RTLD_NOW makes an unresolved symbol fail here, with a reason to report, and not in the
    // middle of a later call. RTLD_LOCAL keeps a module's symbols out of the resolution of others,
    // as each module exports the same PluginMain.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        if (error) {
            const char* e = dlerror();
            *error = e ? e : ("cannot load " + path);
        }
        return nullptr;
    }
    auto entry = reinterpret_cast<PluginMainFn>(dlsym(module, "PluginMain"));
    if (!entry) {
        if (error) *error = path + " has no PluginMain";
        dlclose(module);
        return nullptr;
    }
    auto rec = std::make_unique<PluginRecord>();
    // The stem drops only the last extension: "build/Shapes.so" gives "Shapes". This is the name
    // that hasPlugin and sendToPeer compare.
    rec->name = std::filesystem::path(path).stem().string();
    rec->path = path;
    rec->main = entry;
    rec->module = module;
    plugins_.push_back(std::move(rec));
    // The record lives on the heap behind a unique_ptr, so this pointer stays good when plugins_
    // grows, until unload.
    return plugins_.back().get();
}

// The entry point is already part of the process, so no module handle is stored.
PluginRecord* Host::addLinked(PluginMainFn entry, const std::string& name) {
    if (!entry) return nullptr;
    auto rec = std::make_unique<PluginRecord>();
    rec->name = name;
    rec->main = entry;
    plugins_.push_back(std::move(rec));
    return plugins_.back().get();
}

void Host::forget(PluginRecord* p) {
    painting_.reset();  // what its annotators drew goes with it
    menus_.removeAll(p);
    toolbox_.removeAll(p);
    clock_.cancelAll(p);
    actions_.removeEvents(p);
    // One generic predicate serves several record types, since each has an owner field.
    const auto mine = [p](const auto& r) { return r.owner == p; };
    notifiers_.erase(std::remove_if(notifiers_.begin(), notifiers_.end(), mine), notifiers_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), mine), keys_.end());
    annotators_.erase(std::remove_if(annotators_.begin(), annotators_.end(), mine), annotators_.end());
    pluginGroups_.erase(std::remove_if(pluginGroups_.begin(), pluginGroups_.end(), mine), pluginGroups_.end());
    // This and the cursor hold bare pointers to the record, which would dangle once unload erases
    // it.
    if (transformAgain_ == p) transformAgain_ = nullptr;
    pictureUses_.erase(std::remove_if(pictureUses_.begin(), pictureUses_.end(), mine), pictureUses_.end());
    if (cursor_.owner == p) cursor_ = Cursor{};
}

void Host::unload(PluginRecord* plugin) {
    // The search compares addresses only, so a pointer to a record already unloaded is ignored
    // without being read.
    auto it = std::find_if(plugins_.begin(), plugins_.end(), [&](const auto& r) { return r.get() == plugin; });
    if (it == plugins_.end()) return;
    // The order matters: registrations go while the record they point to exists, and the record
    // goes last because the module handle is read from it.
    forget(plugin);
    if (plugin->module) dlclose(plugin->module);
    plugins_.erase(it);
}

// The reference is compared and not dereferenced, so a value from a plug-in can be checked here
// whatever it points to.
PluginRecord* Host::record(void* pluginRef) {
    for (auto& p : plugins_)
        if (p.get() == pluginRef) return p.get();
    return nullptr;
}

QorErr Host::send(PluginRecord& plugin, const char* caller, const char* selector, SPMessageData& message) {
    message.basic = registry_.basic();
    message.pluginRef = &plugin;
    message.globals = plugin.globals;
    std::string entry = std::string(caller) + " / " + selector;
    if (std::string(caller) == kNotifierCaller) {
        // The cast holds only if the block is the start of a QorNotifierMessage, so whoever sends
        // under kNotifierCaller must pass one.
        const auto& n = reinterpret_cast<const QorNotifierMessage&>(message);
        if (n.type) entry += std::string(" / ") + n.type;
    }
    logMessage(std::move(entry));
    // Messages can nest, so the callers form a stack; the top is the plug-in handling the
    // innermost message.
    calls_.push_back(&plugin);
    const QorErr err = plugin.main ? plugin.main(caller, selector, &message) : kQorUnhandledMsg;
    calls_.pop_back();
    // The plug-in may have set its globals pointer during the call; it is kept and handed back
    // with the next message.
    plugin.globals = message.globals;
    return err;
}

void Host::logMessage(std::string entry) {
    // With 4096 entries held, the oldest leaves before the new one enters, so the limit is not
    // exceeded.
    if (messageLog_.size() >= kMessageLogSize) messageLog_.pop_front();
    messageLog_.push_back(std::move(entry));
}

void Host::setPeerPlugin(const std::string& name, PluginResponder responder) { peers_[name] = std::move(responder); }
void Host::removePeerPlugin(const std::string& name) { peers_.erase(name); }

bool Host::hasPlugin(const std::string& name) const {
    if (peers_.count(name)) return true;
    return std::any_of(plugins_.begin(), plugins_.end(), [&](const auto& p) { return p->name == name; });
}

QorErr Host::sendToPeer(const std::string& name, const std::string& caller, const std::string& selector, void* data,
                        std::uint64_t size) {
    // A responder takes precedence over a loaded plug-in of the same name. It bypasses send, so
    // the message is logged here and the responder does not appear on calls_.
    auto it = peers_.find(name);
    if (it != peers_.end()) {
        logMessage(caller + " / " + selector + " -> " + name);
        return it->second(caller, selector, data, size);
    }
    // A loaded plug-in gets the message through its entry point, as every host message; it never talks to
    // itself this way.
    PluginRecord* sender = calls_.empty() ? nullptr : calls_.back();
    for (const auto& p : plugins_) {
        // Only the innermost sender is passed over; another plug-in that shares its name can still
        // be the target. The first match answers for all.
        if (p->name != name || p.get() == sender || !p->main) continue;
        QorPluginToPluginMessage m;
        m.data = data;
        m.size = size;
        return send(*p, caller.c_str(), selector.c_str(), m.d);
    }
    return kQorSuiteNotFound;
}

// ---- documents ---------------------------------------------------------------------------------------------

Document& Host::newDocument(const std::string& title) { return addDocument(std::make_unique<Document>(title)); }

Document& Host::addDocument(std::unique_ptr<Document> doc) {
    doc->addObserver(this);
    documents_.push_back(OpenDocument{std::move(doc), UndoHistory{}});
    ++documentsVersion_;
    // The new document is the last element, so its index is one less than the size.
    current_ = static_cast<int>(documents_.size()) - 1;
    queueNotifier("AI Document Changed Notifier");
    return *documents_.back().doc;
}

bool Host::closeDocument() {
    if (current_ < 0) return false;
    deliverNotifier("AI Document About To Close Notifier");  // the document is still there to look at
    // A subscriber may itself have closed documents while it was notified, so the index is checked
    // again before use.
    if (current_ < 0) return false;
    documents_[static_cast<std::size_t>(current_)].doc->removeObserver(this);
    documents_.erase(documents_.begin() + current_);
    ++documentsVersion_;
    // These entries hold an art id but no document, so after the close they could be taken for art
    // of the next current document. Queued notifiers by name stay.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.kind == Pending::NotifyEdits; }),
                   pending_.end());
    eventStart_.reset();
    // The last document in the list takes over, whichever was closed: with three open and the
    // first closed, index 1 of the remaining two becomes current.
    current_ = documents_.empty() ? -1 : static_cast<int>(documents_.size()) - 1;
    // The list and the index are already settled here, because a notifier queued outside an event
    // is delivered at once.
    queueNotifier("AI Document Closed Notifier");
    if (current_ >= 0) queueNotifier("AI Document Changed Notifier");
    return true;
}

Document* Host::current() {
    return current_ < 0 ? nullptr : documents_[static_cast<std::size_t>(current_)].doc.get();
}

Document* Host::currentDocument() { return current(); }

std::vector<Document*> Host::documents() {
    std::vector<Document*> out;
    for (auto& d : documents_) out.push_back(d.doc.get());
    return out;
}

void Host::refreshDocument(Document& doc) {
    // Updates are run for the current document only; a request for another one does nothing.
    if (&doc == current()) refreshDocument();
}

std::string Host::pluginGroupForNewArt() {
    // Between messages the caller is null, and no group has a null owner, so the first registered
    // group is used, or the fixed name when there is none.
    const PluginRecord* caller = callingPlugin();
    for (const auto& g : pluginGroups_)
        if (g.owner == caller) return g.name;
    return pluginGroups_.empty() ? std::string("Quorvane") : pluginGroups_.front().name;
}

Document* Host::document(int index) {
    if (index < 0 || index >= documentCount()) return nullptr;
    return documents_[static_cast<std::size_t>(index)].doc.get();
}

bool Host::setCurrentDocument(int index) {
    if (index < 0 || index >= documentCount()) return false;
    // Choosing the document that is already current succeeds without a notifier.
    if (index != current_) {
        current_ = index;
        queueNotifier("AI Document Changed Notifier");
    }
    return true;
}

// The history lies inside the vector's element, so this pointer is good only until a document is
// opened or closed. The documents themselves are held through unique_ptr and do not move.
UndoHistory* Host::undoHistory() {
    return current_ < 0 ? nullptr : &documents_[static_cast<std::size_t>(current_)].history;
}

std::optional<DocumentSnapshot> Host::snapshotDocument() const {
    if (current_ < 0) return std::nullopt;
    return documents_[static_cast<std::size_t>(current_)].doc->snapshot();
}

void Host::restoreDocument(const DocumentSnapshot& s) {
    // The snapshot goes into whichever document is current now, so it must have been taken from
    // that one.
    if (Document* d = currentDocument()) d->restore(s);
}

// ---- registries ----------------------------------------------------------------------------------------

QorHandle Host::addNotifier(PluginRecord* owner, const std::string& name) {
    if (!owner || name.empty()) return 0;
    notifiers_.push_back(NotifierRecord{newHandle(), owner, name, true});
    return notifiers_.back().handle;
}

bool Host::removeNotifier(QorHandle h) {
    auto it = std::find_if(notifiers_.begin(), notifiers_.end(), [&](const auto& n) { return n.handle == h; });
    if (it == notifiers_.end()) return false;
    notifiers_.erase(it);
    return true;
}

// The pointer leads into the vector; adding or removing a notifier can invalidate it. The same
// goes for annotator.
NotifierRecord* Host::notifier(QorHandle h) {
    for (auto& n : notifiers_)
        if (n.handle == h) return &n;
    return nullptr;
}

QorHandle Host::registerKey(PluginRecord* owner, int code) {
    if (!owner) return 0;
    // The same code may be registered more than once, each time with its own handle.
    keys_.push_back(KeyRecord{newHandle(), owner, code});
    return keys_.back().handle;
}

bool Host::unregisterKey(QorHandle h) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const auto& k) { return k.handle == h; });
    if (it == keys_.end()) return false;
    keys_.erase(it);
    return true;
}

// Each code is listed once, in order of first registration: 65, 27, 65 gives 65, 27.
std::vector<int> Host::registeredKeys() const {
    std::vector<int> out;
    for (const auto& k : keys_)
        if (std::find(out.begin(), out.end(), k.code) == out.end()) out.push_back(k.code);
    return out;
}

QorHandle Host::addAnnotator(PluginRecord* owner, const std::string& name) {
    // An annotator may have an empty name, unlike a notifier or a plug-in group.
    if (!owner) return 0;
    annotators_.push_back(AnnotatorRecord{newHandle(), owner, name, true});
    return annotators_.back().handle;
}

bool Host::removeAnnotator(QorHandle h) {
    auto it = std::find_if(annotators_.begin(), annotators_.end(), [&](const auto& a) { return a.handle == h; });
    if (it == annotators_.end()) return false;
    annotators_.erase(it);
    return true;
}

AnnotatorRecord* Host::annotator(QorHandle h) {
    for (auto& a : annotators_)
        if (a.handle == h) return &a;
    return nullptr;
}

DrawRecording* Host::drawContext(QorHandle context) {
    // find, unlike operator[], adds no empty entry for an unknown handle.
    auto it = drawContexts_.find(context);
    return it == drawContexts_.end() ? nullptr : it->second.get();
}

QorHandle Host::addPluginGroup(PluginRecord* owner, const std::string& name) {
    if (!owner || name.empty()) return 0;
    // Asking again for one's own group returns the handle first issued; a name held by another
    // plug-in gives 0.
    for (const auto& g : pluginGroups_)
        if (g.name == name) return g.owner == owner ? g.handle : 0;  // a name belongs to one plug-in
    pluginGroups_.push_back(PluginGroupRecord{newHandle(), owner, name});
    return pluginGroups_.back().handle;
}

const PluginGroupRecord* Host::pluginGroup(const std::string& name) const {
    for (const auto& g : pluginGroups_)
        if (g.name == name) return &g;
    return nullptr;
}

QorErr Host::pushAppContext(PluginRecord* p) {
    if (!p) return kQorBadParameter;
    // One count serves all plug-ins; the record is only checked for null.
    ++appContextDepth_;
    return kQorNoErr;
}

QorErr Host::popAppContext(PluginRecord* p) {
    if (!p) return kQorBadParameter;
    // An extra pop is refused before the decrement, so the depth does not fall below zero.
    if (appContextDepth_ == 0) {
        hostLog_.push_back("application context popped more often than pushed");
        return kQorBadParameter;
    }
    --appContextDepth_;
    return kQorNoErr;
}

}  // namespace qorhost
