#include "objects/transformation_record.h"

#include "core/document_values.h"
#include "core/global_settings.h"
#include "engine/projection_tag.h"
#include "objects/object_frame.h"
#include "platform/framework/current_document.h"

#include <algorithm>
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

// A real entry of the record (an integer stands for its value): absent keeps the fallback unless required;
// present, it must be a length a record can hold.
bool readLength(const Dictionary& d, const char* key, double& out, bool required) {
    if (!d.containsKey(key)) return !required;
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
// read. Every entry that shapes the drawing is stored by every write: one of them missing is a record that
// lost part of the object (rebuilt, it would be drawn upright, unturned, flat or about another point), not one
// that asks for a default. The move offset (the rebuild derives it) and the texts (the panel formats the
// amounts without them) may be missing. Unknown operation and axis codes are kept and do nothing. A code or
// orientation stored as a whole real is that integer; one with a fraction means nothing.
bool readRecordEntries(const Dictionary& d, TransformationRecord& r) {
    if (!readLength(d, kAnchorX, r.anchorOffset.x, true) || !readLength(d, kAnchorY, r.anchorOffset.y, true) ||
        !readLength(d, kMoveX, r.moveOffset.x, false) || !readLength(d, kMoveY, r.moveOffset.y, false) ||
        !readLength(d, kExtrusion, r.extrusion, true))
        return false;
    std::int64_t orientation = 0;
    if (!getDocumentInteger(d, kOrientation, orientation) || orientation < kFront || orientation > kAuxiliary)
        return false;
    r.orientation = orientation;
    if (d.containsKey(kExtrusionText) && !d.getString(kExtrusionText, r.extrusionText)) return false;

    Array ops, axes, amounts, texts;
    if (!readArray(d, kOperations, ops) || !readArray(d, kAxes, axes) || !readArray(d, kAmounts, amounts) ||
        !readArray(d, kAmountTexts, texts))
        return false;
    // The operation codes, axes and amounts are one list kept in three arrays: one of them missing or shorter
    // than another is a record that lost operations (the object would be rebuilt unturned, or with a turn
    // dropped), not one with fewer operations.
    if (!d.containsKey(kOperations) || !d.containsKey(kAxes) || !d.containsKey(kAmounts) ||
        ops.size() != amounts.size() || axes.size() != amounts.size())
        return false;
    r.operations.reserve(static_cast<std::size_t>(amounts.size()));
    for (int i = 0; i < amounts.size(); ++i) {
        TransformOp op;
        std::int64_t code = 0;
        if (!getDocumentInteger(ops, i, code)) return false;
        op.op = narrowCode(code);
        code = 0;
        if (!getDocumentInteger(axes, i, code)) return false;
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

namespace {

void putRecordEntries(Dictionary& d, const TransformationRecord& record) {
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
}

// Two stored values that mean the same number: a whole number may be stored as an integer or as a real, as
// another program wrote it, and an array of them entry by entry.
bool sameMeaning(const qorsuite::DictValue& a, const qorsuite::DictValue& b) {
    using Type = qorsuite::DictValue::Type;
    if (a == b) return true;
    if (a.type == Type::Array && b.type == Type::Array && a.array.size() == b.array.size())
        return std::equal(a.array.begin(), a.array.end(), b.array.begin(), sameMeaning);
    if (a.type == Type::Integer && b.type == Type::Real) return static_cast<double>(a.integer) == b.real;
    if (a.type == Type::Real && b.type == Type::Integer) return a.real == static_cast<double>(b.integer);
    return false;
}

// Every entry a write would store is stored already. The entries are put into a free-standing dictionary
// first, so that reals compare at the precision the host keeps them. The move offset is left out: it is
// what the rebuild of a selected object makes of the operations, and it writes its own over any other.
bool storesEntries(const Dictionary& stored, const TransformationRecord& record) {
    Dictionary fresh;
    putRecordEntries(fresh, record);
    const qorsuite::DictValue now = stored.value();
    for (const auto& [key, value] : fresh.value().dictionary) {
        if (key == kMoveX || key == kMoveY) continue;
        const auto kept = std::find_if(now.dictionary.begin(), now.dictionary.end(),
                                       [&](const auto& entry) { return entry.first == key; });
        if (kept == now.dictionary.end() || !sameMeaning(kept->second, value)) return false;
    }
    return true;
}

// The object's result was last built in the view the record gives now, with the record's depth: for the
// orientations that follow the document's view, a change of view since leaves the result behind.
bool resultShowsRecord(const Art& art, const TransformationRecord& record) {
    const ArtProjectionTag tag = readArtProjectionTag(art, gGlobals.currentProjection);
    if (!tag.valid) return false;
    const Art edit = art.pluginGroup().editArt();
    const Projection z = computeObjectFrame(record, edit.bounds().center(), gGlobals.currentProjection,
                                            gGlobals.auxProjection, gGlobals.lightProjection)
                             .z;
    const auto same = [](double a, double b) { return static_cast<float>(a) == static_cast<float>(b); };
    return same(tag.tilt, z.viewTilt) && same(tag.turn, z.viewTurn) && same(tag.spin, z.viewSpin) &&
           same(tag.depth, record.extrusion);
}

}  // namespace

bool recordInForce(const TransformationRecord& record, const Art& art) {
    if (!usableDocument(art) || hasUnreadableRecord(art)) return false;
    Dictionary d;
    return artSubDictionary(art, kObjectRecordKey, false, d) && storesEntries(d, record) &&
           resultShowsRecord(art, record);
}

bool writeTransformationRecord(TransformationRecord record, const Art& art) {
    // A record that cannot be read is the only copy of the object's settings: nothing writes over it.
    if (!usableDocument(art) || hasUnreadableRecord(art)) return false;
    // Rebuilt from what it already shows, the object would only get new art: a change to the document
    // that changes nothing the user sees, and an undo step for it.
    if (recordInForce(record, art)) return true;
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, true, d)) return false;
    putRecordEntries(d, record);
    art.pluginGroup().markDirty();
    return true;
}

bool isTransformationObject(const Art& art) {
    if (!usableDocument(art)) return false;
    return art.dictionary().containsKey(kObjectRecordKey);
}

bool writeRecordOffset(const Art& art, RecordOffset which, hdi::core::ArtboardPoint offset) {
    if (!usableDocument(art) || hasUnreadableRecord(art)) return false;
    // Art without a record gets a whole one, the defaults around the offset: a record of offsets alone would
    // lack what the drawing needs and could not be read.
    const bool made = !art.dictionary().containsKey(kObjectRecordKey);
    Dictionary d;
    if (!artSubDictionary(art, kObjectRecordKey, true, d)) return false;
    if (made) putRecordEntries(d, TransformationRecord{});
    const bool anchor = which == RecordOffset::Anchor;
    d.setReal(anchor ? kAnchorX : kMoveX, offset.x);
    d.setReal(anchor ? kAnchorY : kMoveY, offset.y);
    return true;
}

}  // namespace qor
