// Expression records: the operators build a KeImageOp, Assign evaluates it into its target
// with one kit call per plane and, unless the target overlaps an operand other than in place,
// no temporary image.
#include "image/KeImage.h"
#include "image/shares_memory.h"
#include "kit/arith.h"

KeImageOp KeImage::operator+(const KeImage& b) const {
    return KeImageOp(KeImageOp::kImage, this, &b, kit::AddPlanes);
}

KeImageOp KeImage::operator-(const KeImage& b) const {
    return KeImageOp(KeImageOp::kImage, this, &b, kit::SubtractPlanes);
}

KeImageOp KeImage::operator*(const KeImage& b) const {
    return KeImageOp(KeImageOp::kImage, this, &b, kit::MultiplyPlanes);
}

KeImageOp KeImage::operator/(const KeImage& b) const {
    return KeImageOp(KeImageOp::kImage, this, &b, kit::DividePlanes);
}

KeImageOp KeImage::operator+(float c) const {
    return KeImageOp(KeImageOp::kConstant, this, c, kit::AddConstant);
}

KeImageOp KeImage::operator-(float c) const {
    return KeImageOp(KeImageOp::kConstant, this, c, kit::SubtractConstant);
}

KeImageOp KeImage::operator*(float c) const {
    return KeImageOp(KeImageOp::kConstant, this, c, kit::MultiplyConstant);
}

// The kit multiplies by 1/c and refuses c = 0, leaving the target unwritten.
KeImageOp KeImage::operator/(float c) const {
    return KeImageOp(KeImageOp::kConstant, this, c, kit::DivideConstant);
}

KeImageOp KeImage::operator-() const {
    return KeImageOp(KeImageOp::kConstant, this, -1.0f, kit::MultiplyConstant);
}

// The kit's two-plane operations compute source 2 op source 1, so `right` goes first and the
// record yields left op right. The target may be either operand: every sample depends only on
// the operand samples at the same place. A target that overlaps an operand elsewhere (a view of
// it shifted by a row, say) would overwrite samples before they are read, so it gets the result
// through a temporary of its own planes and size.
void KeImage::Assign(const KeImageOp& op) {
    const KeImage& left = *op.left;
    const KeImage& right = *op.right;
    if (SharesMemoryElsewhere(*this, left) || SharesMemoryElsewhere(*this, right)) {
        ThroughTemporary(*this, [&](KeImage& result) {
            result.Allocate(Size(), planeCount);
            result.Assign(op);
        });
        return;
    }
    if (planeCount == 0) AllocateLike(left);
    for (int32_t i = 0; i < planeCount; ++i) {
        if (op.kind == KeImageOp::kConstant) {
            op.constantOp(left.planes[i], left.steps[i], op.constant, planes[i], steps[i], Size());
        } else {
            op.imageOp(right.planes[i], right.steps[i], left.planes[i], left.steps[i], planes[i],
                       steps[i], Size());
        }
    }
}
