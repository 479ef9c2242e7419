#pragma once
// The record of a transformation object: its operations, anchor and move offsets, extrusion and base
// orientation, kept in the object's dictionary under "mvQorObjDict". A record is a value.

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/values/point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

inline constexpr const char* kObjectRecordKey = "mvQorObjDict";
// Where the art an object took stood in the document, for Release to give it back there.
inline constexpr const char* kSourcePlacesKey = "mvQorSourceDict";

// Base orientation codes; a stored record with any other code cannot be read.
enum Orientation : std::int64_t {
    kFront = 1, kSideLeft = 2, kSideRight = 3, kSideTop = 4,
    kQorLeft = 5, kQorRight = 6, kQorTopLeft = 7, kQorTopRight = 8, kQorBottomLeft = 9, kQorBottomRight = 10,
    kAuxiliary = 11,
};

// The orientation an object laid on a face by a projecting plane code (7..12) is drawn in: it shows its source
// as that face shows flat art. The front view for every other code.
constexpr std::int64_t orientationOnFace(int plane) {
    switch (plane) {
        case 7: return kQorTopLeft;
        case 8: return kQorTopRight;
        case 9: return kQorLeft;
        case 10: return kQorRight;
        case 11: return kQorBottomLeft;
        case 12: return kQorBottomRight;
        default: return kFront;
    }
}

struct TransformOp {
    std::int32_t op = 0;    // 1 rotate, 2 move; other codes are kept but do nothing
    std::int32_t axis = 0;  // 1 X, 2 Y, 3 Z
    double amount = 0.0;    // degrees, or artboard points (scale factor applied)
    std::string amountText;
    bool operator==(const TransformOp&) const = default;
};

inline constexpr std::int32_t kRotateOp = 1;
inline constexpr std::int32_t kMoveOp = 2;

struct TransformationRecord {
    std::vector<TransformOp> operations;
    hdi::core::ArtboardPoint anchorOffset;  // from the centre of the edit group's bounds
    hdi::core::ArtboardPoint moveOffset;    // what the moves did to the anchor, at the last selected rebuild
    double extrusion = 0.0;                 // artboard points; 0: none
    std::string extrusionText;
    std::int64_t orientation = kFront;
    hdi::core::Art art;  // the object the record belongs to; empty: none
    bool operator==(const TransformationRecord&) const = default;
};

// The record stored with the art; the defaults (with art set) when it carries none or one that cannot be read.
// An absent move offset or text reads as 0 or "", operation and axis codes beyond 32 bits as 0 (nothing).
TransformationRecord readTransformationRecord(const hdi::core::Art& art);
// The same into out; false when the art holds a record that cannot be read (out then holds the defaults): the
// record is not a dictionary, an entry the drawing needs is missing (the operations' three arrays, of one
// length, the orientation, the anchor offset, the extrusion), or an entry holds another type or a value no
// record means (a length beyond the artboard or not a number, a rotation beyond the angle bound, an
// orientation outside 1..11).
bool readTransformationRecord(const hdi::core::Art& art, TransformationRecord& out);
// A transformation object whose record cannot be read: its stored result is all that is left of it.
bool hasUnreadableRecord(const hdi::core::Art& art);
// Whether writing the record would change nothing: the object stores it already (reals at the dictionary's
// single precision; the move offset, which the rebuild derives from the operations, aside) and its result
// was built in the view and with the depth the record gives now.
bool recordInForce(const TransformationRecord& record, const hdi::core::Art& art);
// Stores the record in plug-in art and marks it dirty; false, with nothing stored, for other art and for an
// object whose record cannot be read (that record is never replaced by a write). A record in force is
// left as it is and the object is not marked dirty (true).
bool writeTransformationRecord(TransformationRecord record, const hdi::core::Art& art);
// Plug-in art holding "mvQorObjDict".
bool isTransformationObject(const hdi::core::Art& art);

enum class RecordOffset { Anchor, Move };
// Stores one offset of the record in plug-in art, the rest of the record as it is (a record is made when the
// art has none); false, with nothing stored, for other art or a record that cannot be read. The art is not
// marked dirty.
bool writeRecordOffset(const hdi::core::Art& art, RecordOffset which, hdi::core::ArtboardPoint offset);

// A reference to the sub-dictionary key of an art's dictionary; with create, a new empty one is stored
// when it is absent. False when there is none (or it cannot be made).
bool artSubDictionary(const hdi::core::Art& art, const char* key, bool create, hdi::core::ai::Dictionary& out);

}  // namespace qor
