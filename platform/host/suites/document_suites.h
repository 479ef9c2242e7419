#pragma once
// The host's document suites: the framework's art, path, dictionary, document and view suites and the
// "AI ..." document suites the plug-in acquires by name, all working on the documents of a DocumentList.

#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/suites/document_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorhost {

// The open documents as the host keeps them. The runtime's host implements this; the hooks have plain
// defaults so that tests can use a simple list.
class DocumentList {
public:
    virtual ~DocumentList() = default;
    // Open documents in their order (the current one among them).
    virtual std::vector<Document*> documents() = 0;
    virtual Document* currentDocument() = 0;

    // A lasting id for a document, never given to another one: a closed document's id names no document.
    virtual qorsuite::DocID documentId(const Document& doc);
    // Brings a document up to date (the runtime delivers pending updates of plug-in art).
    virtual void refreshDocument(Document&) {}
    // Isolation mode; the runtime wraps these to deliver its notifiers.
    virtual bool enterIsolationMode(Document& doc, ArtId art) { return doc.enterIsolationMode(art); }
    virtual bool exitIsolationMode(Document& doc) { return doc.exitIsolationMode(); }
    // The plug-in group new plug-in art joins (the one the calling plug-in registered).
    virtual std::string pluginGroupForNewArt() { return "Quorvane"; }
    // Opens a document file as a read-only symbol library; nullptr when it cannot be read. The list keeps
    // the library for its lifetime. No library support by default.
    virtual Document* openLibrary(const std::string& /*path*/) { return nullptr; }
    // Library documents opened so far (they can be sources of duplicates and symbols).
    virtual std::vector<Document*> libraries() { return {}; }
    // Libraries are read only: the suites refuse every change to them.
    virtual bool isLibrary(const Document& doc);
    // A number that changes whenever a document or library opens or closes, so that the suites may
    // remember the document they last found art in; nothing when the list cannot tell (a list whose
    // documents are changed from outside), and then nothing is remembered.
    virtual std::optional<std::uint64_t> documentsVersion() { return std::nullopt; }
};

// A plain list for tests and simple hosts: documents owned elsewhere, the current one by index.
class SimpleDocumentList : public DocumentList {
public:
    std::vector<Document*> docs;
    int current = 0;
    std::vector<Document*> documents() override { return docs; }
    Document* currentDocument() override {
        return current >= 0 && current < static_cast<int>(docs.size()) ? docs[static_cast<std::size_t>(current)] : nullptr;
    }
};

// Registers every document suite with the registry; they work on the given list until it is replaced by
// another call or withdrawn. The list must outlive the registration.
void publishDocumentSuites(SuiteRegistry& registry, DocumentList& documents);
void withdrawDocumentSuites(SuiteRegistry& registry);

// Host-side reference counts of dictionary references still held (leak checks in tests).
int outstandingDictionaryRefs();

}  // namespace qorhost
