#include "objects/transformation_record.h"

#include "core/global_settings.h"
#include "objects/document_values.h"
#include "platform/framework/current_document.h"

#include <limits>

namespace qor {

using hdi::core::Art;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;

namespace {

constexpr const char* kOperations = "objOperations";
constexpr const char* kAxes = "operationAxis";
constexpr const char* kAmounts = "objOpAmounts";
constexpr const char* kAmountTexts = "objAmountStr";
constexpr const char* kAnchorX = "anchorPtOffsetX";
constexpr const char* kAnchorY = "anchorPtOffsetY";
constexpr const char* kMoveX = "movePtOffsetX";
constexpr const char* kMoveY = "movePtOffsetY";
constexpr const char* kOrientation = "objOrientation";
constexpr const char* kExtrusion = "objExtrusion";
constexpr const char* kExtrusionText = "objExtrusionTxt";
constexpr const char* kScaleRatio = "scaleRatio";

// A 64-bit code narrowed to 32 bits; a code that does not fit names nothing (0) rather than wrapping
// round onto a known one.
std::int32_t narrowCode(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(v);
}

bool usableDocument(const Art& art) { return hdi::core::currentDocument() && !art.isEmpty() && art.isPluginArt(); }

}  // namespace

bool artSubDictionary(const Art& art, const char* key, bool create, Dictionary& out) {
    if (art.isEmpty()) return false;
    Dictionary dict = art.dictionary();
    if (dict.isEmpty()) return false;
    if (dict.getDictionary(key, out)) return true;
    if (!create) return false;
    return dict.setDictionary(key, &out) && !out.isEmpty();
}

namespace {

// A real entry of the record (an integer stands for its value): absent keeps the fallback; present, it must
// be a length a record can hold.
bool readLength(const Dictionary& d, const char* key, double& out) {
    if (!d.containsKey(key)) return true;
    double v = 0.0;
    if (!getDocumentNumber(d, key, v) || !isDocumentLength(v)) return false;
    out = v;
    return true;
}

// An array entry of the record: absent reads as empty; present, it must be an array.
bool readArray(const Dictionary& d, const char* key, Array& out) {
    return !d.containsKey(key) || d.getArray(key, out);
}

// Reads the record into r; false at the first entry that holds what a record cannot mean, r then partly
// read. Absent entries keep their defaults; unknown operation and axis codes are kept and do nothing.
bool readRecordEntries(const Dictionary& d, TransformationRecord& r) {
    if (!readLength(d, kAnchorX, r.anchorOffset.x) || !readLength(d, kAnchorY, r.anchorOffset.y) ||
        !readLength(d, kMoveX, r.moveOffset.x) || !readLength(d, kMoveY, r.moveOffset.y) ||
        !readLength(d, kExtrusion, r.extrusion))
        return false;
    if (d.containsKey(kOrientation)) {
        std::int64_t orientation = 0;
        if (!d.getInteger(kOrientation, orientation) || orientation < kFront || orientation > kAuxiliary) return false;
        r.orientation = orientation;
    }
    if (d.containsKey(kExtrusionText) && !d.getString(kExtrusionText, r.extrusionText)) return false;

    Array ops, axes, amounts, texts;
    if (!readArray(d, kOperations, ops) || !readArray(d, kAxes, axes) || !readArray(d, kAmounts, amounts) ||
        !readArray(d, kAmountTexts, texts))
        return false;
    r.operations.reserve(static_cast<std::size_t>(amounts.size()));
    for (int i = 0; i < amounts.size(); ++i) {
        TransformOp op;
        std::int64_t code = 0;
        if (i < ops.size() && !ops.getInteger(i, code)) return false;
        op.op = narrowCode(code);
        code = 0;
        if (i < axes.size() && !axes.getInteger(i, code)) return false;
        op.axis = narrowCode(code);
        // A move is a distance on the artboard, a rotation an angle.
        if (!getDocumentNumber(amounts, i, op.amount) ||
            !(op.op == kRotateOp ? hdi::core::isUsableAngle(op.amount) : isDocumentLength(op.amount)))
            return false;
        if (i < texts.size() && !texts.getString(i, op.amountText)) return false;
        r.operations.push_back(std::move(op));
    }
    return true;
}

}  // namespace

bool readTransformationRecord(const Art& art, TransformationRecord& out) {
    out = TransformationRecord{};
    out.art = art.safeHandle();
    if (!usableDocument(art) || !art.dictionary().containsKey(kObjectRecordKey)) return true;
    Dictionary d;
    TransformationRecord r = out;
    if (!artSubDictionary(art, kObjectRecordKey, false, d) || !readRecordEntries(d, r)) return false;
    out = std::move(r);
    return true;
}

TransformationRecord readTransformationRecord(const Art& art) {
    TransformationRecord r;
    readTransformationRecord(art, r);
    return r;
}

bool hasUnreadableRecord(const Art& art) {
    TransformationRecord r;
    return !readTransformationRecord(art, r);
}

bool writeTransformationRecord(TransformationRecord record, const Art& art) {
    // A record that cannot be read is the only copy of the object's settings: nothing writes over it.
    if (!usableDocument(art) || hasUnreadableRecord(art)) return false;
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, true, d)) return false;
    Array ops, axes, amounts, texts;
    for (const TransformOp& op : record.operations) {
        ops.appendEntry(std::int64_t{op.op});
        axes.appendEntry(std::int64_t{op.axis});
        amounts.appendEntry(op.amount);
        texts.appendEntry(op.amountText);
    }
    d.setArray(kOperations, ops);
    d.setArray(kAxes, axes);
    d.setArray(kAmounts, amounts);
    d.setArray(kAmountTexts, texts);
    d.setReal(kAnchorX, record.anchorOffset.x);
    d.setReal(kAnchorY, record.anchorOffset.y);
    d.setReal(kMoveX, record.moveOffset.x);
    d.setReal(kMoveY, record.moveOffset.y);
    d.setInteger(kOrientation, record.orientation);
    d.setReal(kExtrusion, record.extrusion);
    d.setString(kExtrusionText, record.extrusionText);
    d.setReal(kScaleRatio, gGlobals.scaleRatio);
    art.pluginGroup().markDirty();
    return true;
}

bool isTransformationObject(const Art& art) {
    if (!usableDocument(art)) return false;
    return art.dictionary().containsKey(kObjectRecordKey);
}

bool writeRecordOffset(const Art& art, RecordOffset which, hdi::core::ArtboardPoint offset) {
    if (!usableDocument(art) || hasUnreadableRecord(art)) return false;
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, true, d)) return false;
    const bool anchor = which == RecordOffset::Anchor;
    d.setReal(anchor ? kAnchorX : kMoveX, offset.x);
    d.setReal(anchor ? kAnchorY : kMoveY, offset.y);
    return true;
}

}  // namespace qor
