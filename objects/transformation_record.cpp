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

TransformationRecord readTransformationRecord(const Art& art) {
    TransformationRecord r;
    r.art = art.safeHandle();
    if (!usableDocument(art)) return r;
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, false, d)) return r;

    r.anchorOffset.x = readDocumentLength(d, kAnchorX, 0.0);
    r.anchorOffset.y = readDocumentLength(d, kAnchorY, 0.0);
    r.moveOffset.x = readDocumentLength(d, kMoveX, 0.0);
    r.moveOffset.y = readDocumentLength(d, kMoveY, 0.0);
    std::int64_t orientation = kFront;
    if (d.getInteger(kOrientation, orientation) && orientation >= kFront && orientation <= kAuxiliary)
        r.orientation = orientation;
    r.extrusion = readDocumentLength(d, kExtrusion, 0.0);
    d.getString(kExtrusionText, r.extrusionText);

    Array ops, axes, amounts, texts;
    d.getArray(kOperations, ops);
    d.getArray(kAxes, axes);
    d.getArray(kAmounts, amounts);
    d.getArray(kAmountTexts, texts);
    r.operations.reserve(static_cast<std::size_t>(amounts.size()));
    for (int i = 0; i < amounts.size(); ++i) {
        TransformOp op;
        std::int64_t code = 0;
        if (ops.getInteger(i, code)) op.op = narrowCode(code);
        code = 0;
        if (axes.getInteger(i, code)) op.axis = narrowCode(code);
        double amount = 0.0;
        // A move is a distance on the artboard, a rotation an angle; an amount that is neither reads 0.
        if (amounts.getReal(i, amount) && (op.op == kRotateOp ? hdi::core::isUsableAngle(amount) : isDocumentLength(amount)))
            op.amount = amount;
        texts.getString(i, op.amountText);
        r.operations.push_back(std::move(op));
    }
    return r;
}

bool writeTransformationRecord(TransformationRecord record, const Art& art) {
    if (!usableDocument(art)) return false;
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
    if (!usableDocument(art)) return false;
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, true, d)) return false;
    const bool anchor = which == RecordOffset::Anchor;
    d.setReal(anchor ? kAnchorX : kMoveX, offset.x);
    d.setReal(anchor ? kAnchorY : kMoveY, offset.y);
    return true;
}

}  // namespace qor
