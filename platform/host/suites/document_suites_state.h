#pragma once
// Shared state of the host's document suites. Suite functions are plain function pointers without a
// context, so they reach the published document list and the handle tables through this one record
// (the stand-in runs one host at a time on one thread).

#include "platform/host/suites/document_suites.h"
#include "platform/suites/ai/host_color.h"
#include "platform/suites/document_values.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorhost::docsuites {

// A dictionary reference handed to the framework: free-standing (owning its dictionary) or naming a
// stored one by where it lives (an art or the document, then keys into nested dictionaries).
struct DictRecord {
    int refs = 1;
    std::shared_ptr<Dictionary> owned;   // free-standing (shared with references into it)
    qorsuite::DocID doc = 0;
    ArtId art = kNoArt;                  // kNoArt: the document's own dictionary
    std::vector<std::string> path;
};

// A swatch group: by its name (or position while it has no name); index -1 is the main group.
struct GroupRecord {
    qorsuite::DocID doc = 0;
    int index = -1;
    std::string name;
};
struct SwatchRecord {
    std::uint64_t group = 0;
    int index = 0;
    std::string name;
};
struct GradientRecord {
    qorsuite::DocID doc = 0;
    std::string name;
};

struct State {
    DocumentList* list = nullptr;
    std::map<qorsuite::DictRef, DictRecord> dicts;
    qorsuite::DictRef nextDict = 1;
    std::map<std::uint64_t, GradientRecord> gradients;
    std::map<std::pair<qorsuite::DocID, std::string>, std::uint64_t> gradientByName;  // the same, the other way
    std::map<std::uint64_t, GroupRecord> groups;
    std::map<std::uint64_t, SwatchRecord> swatches;
    std::map<std::uint64_t, std::vector<double>> arrays;
    std::map<std::uint64_t, std::pair<qorsuite::DocID, std::string>> symbols;
    std::uint64_t nextHandle = 1;
    // The document other than the current one where art was last found, while the list's documents stay
    // as they were then.
    Document* lastFound = nullptr;
    std::uint64_t lastFoundVersion = 0;
};

State& state();

// Documents by id, and the document holding an art (documents first, then libraries). Both look at the
// current document first, so that asking about its art costs the same however many documents are open.
std::vector<Document*> allDocuments();
Document* documentById(qorsuite::DocID id);
qorsuite::DocID idOf(const Document& doc);
Document* currentDocument();
Document* documentOf(ArtId art);
// For changes: symbol libraries are read only, so their documents and art give nothing here.
bool isLibrary(const Document* doc);
Document* editableDocumentOf(ArtId art);
Document* editableDocumentById(qorsuite::DocID id);

// The attribute bits an art shows the plug-in: fully selected only while it is selected.
int suiteAttributes(const Document& doc, ArtId id);

// Converting colours between the host's records and the framework's values.
qorsuite::ai::HostColor toHostColor(const hdi::core::ArtColor& c, Document* doc);
hdi::core::ArtColor fromHostColor(const qorsuite::ai::HostColor& c, Document* doc);
qorsuite::ai::HostPathStyle toHostStyle(const hdi::core::PathStyle& s, Document* doc);
hdi::core::PathStyle fromHostStyle(const qorsuite::ai::HostPathStyle& s, Document* doc);

// A handle for the named gradient of a document (one handle per gradient).
std::uint64_t gradientHandle(Document& doc, const std::string& name);
void renameGradientHandle(std::uint64_t handle, const std::string& to);
void forgetGradientHandle(std::uint64_t handle);
std::pair<Document*, const Gradient*> gradientOf(std::uint64_t handle);

// Dictionary values between the model and the suites.
qorsuite::DictValue toSuiteValue(const DictValue& v);
std::optional<DictValue> fromSuiteValue(const qorsuite::DictValue& v);
qorsuite::DictValue dictionaryValue(const Dictionary& d);
std::optional<Dictionary> dictionaryFrom(const qorsuite::DictValue& v);
qorsuite::DictRef newDictRef(DictRecord rec);

// The suite tables.
const void* artSuiteTable();
const void* pathSuiteTable();
const void* dictionarySuiteTable();
const void* documentSuiteTable();
const void* documentViewSuiteTable();
void publishAISuites(SuiteRegistry& registry);
void withdrawAISuites(SuiteRegistry& registry);

}  // namespace qorhost::docsuites
