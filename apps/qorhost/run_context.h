#pragma once
// What a running script works on: the open document, where its inputs and outputs are, and where it
// reports. Steps reach the document only through here, so that a failed open never replaces it.

#include "platform/host/document/document.h"
#include "platform/host/runtime/session.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qorhost::app {

class RunContext {
public:
    RunContext(std::filesystem::path scriptDir, std::filesystem::path outDir, std::ostream& out, std::ostream& err)
        : scriptDir_(std::move(scriptDir)), outDir_(std::move(outDir)), out_(out), err_(err) {}
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    bool hasDocument() const { return session_ ? session_->host().currentDocument() != nullptr : doc_ != nullptr; }
    // The open document; a StepError when none is open.
    Document& document();
    // Once the host runs, documents live in it: the open one is closed and the new one opened there.
    void replaceDocument(std::unique_ptr<Document> doc);
    // Opens the document beside those open in the host (which starts when it has not); its title must
    // differ from theirs, so that each can be reached by title.
    void addDocumentBeside(std::unique_ptr<Document> doc);

    // The stand-in host with the plug-in loaded and started, begun by the first step that needs it (the
    // module at $QORHOST_PLUGIN, else the one built beside this program), after the further modules listed
    // in $QORHOST_PEER_PLUGINS. The open document moves into it.
    Session& session();
    bool hasSession() const { return session_ != nullptr; }
    // Starts the plug-in: the first time as session() does; after a stop, as the host's next run, with the
    // same documents, application data and dialog scripts (the modules are loaded again).
    void startPlugin();

    // What went wrong in the interface during the last step: the errors of dialog scripts (which run inside
    // the plug-in's calls and cannot throw through them) and the interface's own failures (a dialog run
    // without a script or left open). Taking them clears them.
    void noteDialogError(const std::string& text) { dialogErrors_.push_back(text); }
    std::vector<std::string> takeInterfaceFailures();

    // An input named by a step: relative to the script's folder, or to the output folder when the step
    // says "from": "out".
    std::filesystem::path input(const nlohmann::json& step, const char* key = "file") const;
    // An output named by a step: inside the output folder; names that would leave it are refused.
    std::filesystem::path output(const nlohmann::json& step, const char* key = "file") const;
    const std::filesystem::path& outDir() const { return outDir_; }

    std::ostream& out() { return out_; }
    void warn(const std::string& text) { err_ << "qorhost: warning: " << text << "\n"; }

private:
    std::filesystem::path scriptDir_;
    std::filesystem::path outDir_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Document> doc_;
    std::unique_ptr<Session> session_;
    std::string module_;
    std::vector<std::string> dialogErrors_;
};

// Nothing, while no tool's mouse button is down; a StepError otherwise, for a step the host does not take
// during a drag (as a host delivers no command, panel entry or document then). Starts no host.
void refuseWhileButtonDown(RunContext& ctx);

// A required text field of a step.
std::string textField(const nlohmann::json& step, const char* key);

}  // namespace qorhost::app
