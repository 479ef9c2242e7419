/*
 * Keeps the script's document in one of two places: in doc_ until a step needs the host, then in
 * the session, which takes it over. session() makes that move on its first success, and from then
 * on the document methods ask the host. The path methods work apart from this, resolving names
 * against the script's folder and the output folder.
 */
#include "apps/qorhost/run_context.h"

#include "apps/qorhost/peer_plugins.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/ui/interface.h"

#include <cstdlib>

namespace qorhost::app {

// Runs before any member is destroyed, so the host stops while the rest of the context still
// exists.
RunContext::~RunContext() {
    if (session_) session_->stop();
}

Document& RunContext::document() {
    Document* d = session_ ? session_->host().currentDocument() : doc_.get();
    if (!d) throw StepError("no document is open");
    return *d;
}

void RunContext::replaceDocument(std::unique_ptr<Document> doc) {
    if (!session_) {
        doc_ = std::move(doc);
        return;
    }
    // Closing one document may make another current, hence the loop. It ends when a close reports
    // false, which would otherwise repeat forever.
    while (session_->host().currentDocument())
        if (!session_->closeDocument()) break;
    session_->addDocument(std::move(doc));
}

void RunContext::addDocumentBeside(std::unique_ptr<Document> doc) {
    // Taken before the titles are read: starting the host moves the open document into it, so that
    // title is checked too.
    Session& s = session();
    for (const std::string& t : s.documentTitles())
        if (t == doc->title()) throw StepError("a document titled \"" + t + "\" is open already");
    s.addDocument(std::move(doc));
}

namespace {

void loadAndStart(Session& s, const std::string& module) {
    loadPeerPlugins(s, module);  // first, so that the plug-in finds them as it starts
    std::string error;
    if (!s.loadModule(module, &error)) throw StepError("cannot load the plug-in " + module + ": " + error);
    if (!s.start()) throw StepError("the plug-in did not start");
}

}  // namespace

Session& RunContext::session() {
    if (session_) return *session_;
    const char* env = std::getenv("QORHOST_PLUGIN");
#ifdef QOR_DEFAULT_PLUGIN
    const std::string module = env && *env ? env : QOR_DEFAULT_PLUGIN;
#else
    if (!env || !*env) throw StepError("no plug-in: set QORHOST_PLUGIN to the module's path");
    const std::string module = env;
#endif
    // Kept in a local until loading and starting succeed. If either throws, session_ stays null
    // and doc_ keeps the document, so a later step can try again.
    auto s = std::make_unique<Session>();
    loadAndStart(*s, module);
    session_ = std::move(s);
    module_ = module;
    if (doc_) session_->addDocument(std::move(doc_));
    return *session_;
}

void RunContext::startPlugin() {
    if (!session_) {
        session();
        return;
    }
    if (session_->started()) return;
    // Uses the path stored at the first start, so a later change of QORHOST_PLUGIN has no effect
    // here.
    loadAndStart(*session_, module_);
}

std::vector<std::string> RunContext::takeInterfaceFailures() {
    std::vector<std::string> out = std::move(dialogErrors_);
    // A moved-from vector has an unspecified content; clearing it makes sure no error is reported
    // twice.
    dialogErrors_.clear();
    if (session_) {
        for (const std::string& f : session_->ui().failures()) out.push_back(f);
        session_->ui().clearFailures();
    }
    return out;
}

void refuseWhileButtonDown(RunContext& ctx) {
    // hasSession() has to be asked first, because session() would start the host.
    if (ctx.hasSession() && ctx.session().mouseIsDown()) throw StepError("the mouse button is down: send \"up\" first");
}

std::string textField(const nlohmann::json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end()) throw StepError(std::string("\"") + key + "\" missing");
    if (!it->is_string() || it->get<std::string>().empty()) throw StepError(std::string("\"") + key + "\" must be a file name or text");
    return it->get<std::string>();
}

std::filesystem::path RunContext::input(const nlohmann::json& step, const char* key) const {
    std::filesystem::path p = textField(step, key);
    std::string from = step.contains("from") && step["from"].is_string() ? step["from"].get<std::string>() : "script";
    if (from != "script" && from != "out") throw StepError("\"from\" must be \"script\" or \"out\"");
    if (p.is_absolute()) return p;
    return (from == "out" ? outDir_ : scriptDir_) / p;
}

std::filesystem::path RunContext::output(const nlohmann::json& step, const char* key) const {
    std::filesystem::path p = textField(step, key);
    // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, while
    // "a/../b.svg" becomes "b.svg" and is accepted.
    std::filesystem::path rel = p.lexically_normal();
    if (p.is_absolute() || rel.empty() || *rel.begin() == ".." || rel.has_root_path())
        throw StepError("output \"" + p.string() + "\" must stay inside the output folder");
    std::filesystem::path full = outDir_ / rel;
    // Lets a step write to "art/x.svg" without making "art" itself.
    std::filesystem::create_directories(full.parent_path());
    return full;
}

}  // namespace qorhost::app
