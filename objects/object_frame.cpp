/*
 * Works out an object's frame in two stages: a base orientation gives the starting projection and
 * light, then the record's operations are applied to them in list order. Rotations turn both,
 * while moves add to the displacement along the axes as turned so far, so swapping a move and a
 * rotation can change the result.
 */
#include "objects/object_frame.h"

namespace qor {

using hdi::core::ArtboardPoint;

namespace {
Projection turned(const Projection& p, int axis, double degrees) {
    return rotateProjection(p, axis, degrees, hdi::core::kUnsetPoint);
}
}  // namespace

void baseOrientation(std::int64_t orientation, const Projection& current, const Projection& aux,
                     const Projection& light, Projection& z, Projection& w) {
    // The light stays as given for the side, front and auxiliary views and for kQorLeft; the other
    // cases turn it exactly as they turn the projection.
    w = light;
    switch (orientation) {
        case kSideLeft: z = turned(makeFrontProjection(), kAxisY, 90); break;
        case kSideRight: z = turned(makeFrontProjection(), kAxisY, -90); break;
        case kSideTop: z = turned(makeFrontProjection(), kAxisX, 90); break;
        case kQorLeft: z = current; break;
        case kQorRight:
            z = turned(current, kAxisY, 90);
            w = turned(w, kAxisY, 90);
            break;
        case kQorTopLeft:
            z = turned(current, kAxisX, -90);
            w = turned(w, kAxisX, -90);
            break;
        case kQorTopRight:
            // The inner turn comes first: X by -90, then Z by 90 on the result.
            z = turned(turned(current, kAxisX, -90), kAxisZ, 90);
            w = turned(turned(w, kAxisX, -90), kAxisZ, 90);
            break;
        case kQorBottomLeft:
            z = turned(current, kAxisX, 90);
            w = turned(w, kAxisX, 90);
            break;
        case kQorBottomRight:
            z = turned(turned(current, kAxisX, 90), kAxisZ, -90);
            w = turned(turned(w, kAxisX, 90), kAxisZ, -90);
            break;
        case kAuxiliary: z = aux; break;
        default: z = makeFrontProjection(); break;
    }
}

ObjectFrame computeObjectFrame(const TransformationRecord& record, ArtboardPoint editCentre,
                               const Projection& current, const Projection& aux, const Projection& light) {
    ObjectFrame f;
    baseOrientation(record.orientation, current, aux, light, f.z, f.w);
    f.h = editCentre + record.anchorOffset;
    f.g = {0, 0};
    f.movePath.push_back(f.h);
    for (const TransformOp& op : record.operations) {
        if (op.op == kMoveOp) {
            switch (op.axis) {
                // The axis scale shortens or lengthens the move: an amount of 10 at a scale of 0.8
                // shifts G by 8 along the projected axis.
                case kAxisX: f.g.move(f.z.xScale * op.amount, f.z.xAxis); break;
                case kAxisY: f.g.move(f.z.yScale * op.amount, f.z.yAxis); break;
                case kAxisZ: f.g.move(f.z.zScale * op.amount, f.z.zAxis); break;
                // Goes on to the next operation, so an unknown axis adds no point to the path.
                default: continue;
            }
            f.movePath.push_back(f.h + f.g);
        } else if (op.op == kRotateOp && op.axis >= kAxisX && op.axis <= kAxisZ) {
            f.z = turned(f.z, op.axis, op.amount);
            f.w = turned(f.w, op.axis, op.amount);
        }
    }
    return f;
}

}  // namespace qor
