// "AI Action Manager Suite".

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/suites/ai/action_manager_suite.h"

#include <cmath>

namespace qorhost::suites {

namespace {
// Null while there is no host, so the functions below test it before anything else.
ActionManager* am() { return host() ? &host()->actions() : nullptr; }

bool knownType(std::uint32_t t) {
    return t == kAIActionTypeInteger || t == kAIActionTypeString || t == kAIActionTypeBoolean || t == kAIActionTypeReal;
}

// The output is cleared before the checks, so a failed call leaves null and not an old pointer. A
// type made here is given back through disposeParamType.
QorErr newParamType(AIActionParamType** out) {
    if (out) *out = nullptr;
    if (!am() || !out) return kQorBadParameter;
    *out = am()->newType();
    return kQorNoErr;
}
QorErr disposeParamType(AIActionParamType* t) { return am() && am()->disposeType(t) ? kQorNoErr : kQorBadParameter; }
// The pointer is checked against the manager's live types before it is read. A missing label is
// stored as empty text, and a key already present is refused, not replaced.
QorErr addParamKey(AIActionParamType* t, std::uint32_t key, const char* label, std::uint32_t type, bool shown) {
    if (!am() || !am()->isType(t) || !knownType(type)) return kQorBadParameter;
    for (const auto& k : t->keys)
        if (k.key == key) return kQorBadParameter;  // one entry per key
    t->keys.push_back(AIActionParamType::Key{key, label ? label : "", type, shown});
    return kQorNoErr;
}
QorErr registerEvent(const char* id, const char* name, std::int32_t version, std::int32_t flags, void*, void* owner,
                     void* userData, const AIActionParamType* type) {
    if (!am() || !id || !*id || (type && !am()->isType(type))) return kQorBadParameter;
    ActionEvent e;
    e.id = id;
    e.displayName = name ? name : "";
    e.version = version;
    e.flags = flags;
    e.owner = plugin(owner);
    e.userData = userData;
    // The type's contents are copied into the event, so the plug-in may dispose of its own type
    // once this call returns.
    if (type) e.type = *type;
    return am()->registerEvent(std::move(e)) ? kQorNoErr : kQorBadParameter;
}
bool inRecordMode() { return am() && am()->recording(); }

QorErr newValueBlock(AIActionValueBlock** out) {
    if (out) *out = nullptr;
    if (!am() || !out) return kQorBadParameter;
    *out = am()->newBlock();
    return kQorNoErr;
}
QorErr disposeValueBlock(AIActionValueBlock* b) { return am() && am()->disposeBlock(b) ? kQorNoErr : kQorBadParameter; }

// Shared by the typed setters; T decides which kind of value is stored. Setting a key again
// replaces the earlier value even if its kind differs: an integer 5 followed by a string leaves
// just the string.
template <class T>
QorErr setValue(AIActionValueBlock* b, std::uint32_t key, T v) {
    if (!am() || !am()->isBlock(b)) return kQorBadParameter;
    b->values[key] = std::move(v);
    return kQorNoErr;
}
QorErr setInteger(AIActionValueBlock* b, std::uint32_t key, std::int32_t v) { return setValue(b, key, v); }
// NaN and infinities are refused here, so they do not enter a block through this setter.
QorErr setReal(AIActionValueBlock* b, std::uint32_t key, double v) {
    if (!std::isfinite(v)) return kQorBadParameter;
    return setValue(b, key, v);
}
// The text is copied into the block, so the caller's buffer need not outlive the call.
QorErr setString(AIActionValueBlock* b, std::uint32_t key, const char* v) {
    if (!v) return kQorBadParameter;
    return setValue(b, key, std::string(v));
}
QorErr setBoolean(AIActionValueBlock* b, std::uint32_t key, bool v) { return setValue(b, key, v); }

// Blocks the host hands out with "Do Action" are live blocks too.
template <class T>
QorErr getValue(const AIActionValueBlock* b, std::uint32_t key, T* out, T fallback) {
    // The checks run in a fixed order: output pointer, block, key, then kind. The fallback is
    // written early, so a caller that ignores the error code still reads a defined value.
    if (!out) return kQorBadParameter;
    *out = fallback;
    if (!am() || !am()->isBlock(b)) return kQorBadParameter;
    // A find, not operator[], so that asking for a missing key does not add it.
    auto it = b->values.find(key);
    if (it == b->values.end()) return kAIActionKeyMissing;
    // Nothing is converted between kinds: reading a stored integer 5 with getReal gives
    // kAIActionWrongType and leaves 0.0 in the output.
    const T* v = std::get_if<T>(&it->second);
    if (!v) return kAIActionWrongType;
    *out = *v;
    return kQorNoErr;
}
QorErr getInteger(const AIActionValueBlock* b, std::uint32_t key, std::int32_t* v) { return getValue<std::int32_t>(b, key, v, 0); }
QorErr getReal(const AIActionValueBlock* b, std::uint32_t key, double* v) { return getValue<double>(b, key, v, 0.0); }
QorErr getBoolean(const AIActionValueBlock* b, std::uint32_t key, bool* v) { return getValue<bool>(b, key, v, false); }
// The returned pointer leads into the string held by the block. It stays good only until that key
// is set again or the block is disposed of, so callers should copy what they want to keep.
QorErr getString(const AIActionValueBlock* b, std::uint32_t key, const char** v) {
    if (!v) return kQorBadParameter;
    *v = "";
    if (!am() || !am()->isBlock(b)) return kQorBadParameter;
    auto it = b->values.find(key);
    if (it == b->values.end()) return kAIActionKeyMissing;
    const std::string* s = std::get_if<std::string>(&it->second);
    if (!s) return kAIActionWrongType;
    *v = s->c_str();
    return kQorNoErr;
}

// The arguments and the event id are checked before the recording state, so a wrong call fails
// even when nothing is being recorded. A correct call outside recording succeeds and stores
// nothing.
QorErr recordEvent(const char* id, std::int32_t dialog, const AIActionValueBlock* b) {
    if (!am() || !id || (b && !am()->isBlock(b))) return kQorBadParameter;
    if (!am()->event(id) && !am()->hostAction(id)) return kQorBadParameter;
    if (!am()->recording()) return kQorNoErr;
    RecordedAction a;
    a.eventId = id;
    a.dialogStatus = dialog;
    if (b) a.values = *b;
    am()->record(std::move(a));
    return kQorNoErr;
}
// The event runs on a copy of the block, so changing or disposing of the original during play does
// not affect the values in use. A null block plays as an empty one, and any dialog value other
// than kAIDialogOn counts as off.
QorErr playEvent(const char* id, std::int32_t dialog, const AIActionValueBlock* b) {
    if (!am() || !id || (b && !am()->isBlock(b))) return kQorBadParameter;
    const AIActionValueBlock values = b ? *b : AIActionValueBlock{};
    return host()->playEvent(id, values, dialog == kAIDialogOn);
}

// Filled by position, so the order has to follow the fields of the suite's struct.
const AIActionManagerSuite kActionManagerSuite{
    &newParamType, &disposeParamType, &addParamKey, &registerEvent, &inRecordMode, &newValueBlock,
    &disposeValueBlock, &setInteger, &setReal, &setString, &setBoolean, &getInteger, &getReal, &getString,
    &getBoolean, &recordEvent, &playEvent};
}  // namespace

void publishActionManagerSuite(SuiteRegistry& r) {
    r.add(kAIActionManagerSuite, kAIActionManagerSuiteVersion, &kActionManagerSuite);
}

}  // namespace qorhost::suites
