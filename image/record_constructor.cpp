// An image built from an expression record: allocated like the left operand, then evaluated.
#include "image/KeImage.h"

KeImage::KeImage(const KeImageOp& op) {
    AllocateLike(*op.left);
    Assign(op);
}
