// The recursive Gaussian: a third-order forward and backward recursion along rows, and along
// columns through transposition, at a fixed cost per pixel whatever sigma is.
#include "image/recursive_gauss.h"

#include <algorithm>
#include <cmath>

#include "image/KeImage.h"
#include "image/kit_block.h"
#include "image/shares_memory.h"
#include "kit/flip.h"
#include "kit/iir.h"

RecursiveGaussCoefficients ComputeRecursiveGaussCoefficients(double sigma) {
    RecursiveGaussCoefficients c{};
    c.q = sigma <= 2.5 ? 3.97156 - 4.14554 * std::sqrt(1 - 0.26891 * sigma)
                       : 0.98711 * sigma - 0.9633;
    const double q = c.q;
    const double q2 = q * q;
    const double q3 = q2 * q;
    c.b0 = 1.57825 + 2.44413 * q + 1.4281 * q2 + 0.422205 * q3;
    c.b1 = 2.44413 * q + 2.85619 * q2 + 1.26661 * q3;
    c.b2 = -(1.4281 * q2 + 1.26661 * q3);
    c.b3 = 0.422205 * q3;
    c.B = 1 - (c.b1 + c.b2 + c.b3) / c.b0;
    c.a1 = c.b1 / c.b0;
    c.a2 = c.b2 / c.b0;
    c.a3 = c.b3 / c.b0;
    const double a1 = c.a1, a2 = c.a2, a3 = c.a3;
    const double D = (1 + a1 - a2 + a3) * (1 - a1 - a2 - a3) * (1 + a2 + (a1 - a3) * a3);
    const double m[3][3] = {
        {1 - a2 - a1 * a3 - a3 * a3, (a1 + a3) * (a2 + a1 * a3), a3 * (a1 + a2 * a3)},
        {a1 + a2 * a3, (1 - a2) * (a2 + a1 * a3), a3 * (1 - a2 - a1 * a3 - a3 * a3)},
        {a1 * a3 + a1 * a1 + a2 - a2 * a2,
         a1 * a2 + a2 * a2 * a3 - a1 * a3 * a3 - a3 * a3 * a3 - a2 * a3 + a3, a3 * (a1 + a2 * a3)},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c.M[i][j] = m[i][j] / D;
    const double forward[8] = {1, 0, 0, 0, 1, -a1, -a2, -a3};
    const double backward[8] = {c.B * c.B, 0, 0, 0, 1, -a1, -a2, -a3};
    for (int k = 0; k < 8; ++k) {
        c.forward[k] = forward[k];
        c.backward[k] = backward[k];
    }
    return c;
}

namespace {

// kit::kIirBatch IIR states of order 3 with the same taps, in one block of the kit's allocator,
// for one call.
class IirStates {
  public:
    explicit IirStates(const double* taps) : bytes(StateBytes()), block(kit::kIirBatch * bytes) {
        if (!block) throw NO_MEMORY_ERROR();
        for (int32_t i = 0; i < kit::kIirBatch; ++i) {
            states[i] = reinterpret_cast<kit::IirState*>(block.Get() + i * bytes);
            kit::IirInit(taps, 3, nullptr, states[i]);
        }
    }
    kit::IirState* const* All() const { return states; }
    kit::IirState* operator[](int32_t i) const { return states[i]; }

  private:
    static int32_t StateBytes() {
        int32_t size = 0;
        kit::IirStateSize(3, &size);
        return size;
    }
    int32_t bytes;
    KitBlock block;
    kit::IirState* states[kit::kIirBatch];
};

// What every row of one call shares.
struct Recursion {
    const double (*M)[3];
    double a1, a2, a3;
    double B;   // 1 - a1 - a2 - a3
    double B2;  // the backward gain
};

// One row on its way through the two passes: its samples, and what the end conditions need of
// its unfiltered ends.
struct RowEnds {
    float* row;
    double h;     // x(0) / B, the constant response to the first sample
    double last;  // x(n - 1)
};

// The forward pass starts as if the three previous outputs were h.
RowEnds StartForward(const Recursion& r, float* row, int32_t n, kit::IirState* state) {
    const RowEnds ends{row, row[0] / r.B, row[n - 1]};
    const double h = ends.h;
    const double line[3] = {(r.a1 + r.a2 + r.a3) * h, (r.a2 + r.a3) * h, r.a3 * h};
    kit::IirSetDelayLine(state, line);
    return ends;
}

// Forward result w(n - 1 - k), read from the reversed row; a row shorter than 3 has no such
// sample for k >= n, and the forward start's assumed earlier outputs h stand in.
double ForwardResultFromEnd(const RowEnds& ends, int32_t n, int32_t k) {
    return k < n ? ends.row[k] : ends.h;
}

// On the reversed forward result: the end conditions give the last pixel's final value Y0 and
// the two beyond it, which start the backward pass.
void StartBackward(const Recursion& r, const RowEnds& ends, int32_t n, kit::IirState* state) {
    const double u = ends.last / r.B;
    const double v = u / r.B;
    double e[3];
    for (int32_t k = 0; k < 3; ++k)
        e[k] = ForwardResultFromEnd(ends, n, k) - u;
    double Y[3];
    for (int32_t j = 0; j < 3; ++j)
        Y[j] = r.B2 * (r.M[j][0] * e[0] + r.M[j][1] * e[1] + r.M[j][2] * e[2] + v);
    ends.row[0] = static_cast<float>(Y[0]);
    const double line[3] = {r.a1 * Y[0] + r.a2 * Y[1] + r.a3 * Y[2], r.a2 * Y[0] + r.a3 * Y[1],
                            r.a3 * Y[0]};
    kit::IirSetDelayLine(state, line);
}

}  // namespace

// Rows go through the kit in batches, whose recursions overlap in time; every row is computed
// exactly as on its own.
void KeImage::RecursiveGaussRows(const double M[3][3], const double backward[8],
                                 const double forward[8]) {
    const IirStates fwd(forward);
    const IirStates bwd(backward);
    Recursion r{M, -backward[5], -backward[6], -backward[7], 0.0, backward[0]};
    r.B = 1 - r.a1 - r.a2 - r.a3;
    const int32_t n = width;
    for (int32_t y0 = 0; y0 < height; y0 += kit::kIirBatch) {
        const int32_t count = std::min(kit::kIirBatch, height - y0);
        RowEnds ends[kit::kIirBatch];
        float* rows[kit::kIirBatch];
        for (int32_t l = 0; l < count; ++l) {
            rows[l] = planes[0] + static_cast<int64_t>(y0 + l) * RowFloats();
            ends[l] = StartForward(r, rows[l], n, fwd[l]);
        }
        kit::IirFilterBatch(rows, count, n, fwd.All());
        for (int32_t l = 0; l < count; ++l) {
            kit::Flip(rows[l], n);
            StartBackward(r, ends[l], n, bwd[l]);
            rows[l] += 1;
        }
        if (n > 1) kit::IirFilterBatch(rows, count, n - 1, bwd.All());
        for (int32_t l = 0; l < count; ++l)
            kit::Flip(ends[l].row, n);
    }
}

// B = 1 - (b1 + b2 + b3) / b0 falls as about 2.4e-5 / q, so the step that forms it cancels more of
// double's digits the larger sigma is. Up to this sigma a constant image keeps its value within
// 1e-5 (a third of one step of the host's 16-bit range); beyond it the error grows until results
// go wrong (from about 3e10) and turn NaN (1e15, infinity). The padded core's sigma, 0.7 x the
// radius, reaches it only with frames of hundreds of gigabytes.
constexpr double kLargestSigma = 1e5;

// Where sigma gives no positive q, the image passes unchanged. Each plane is copied and then
// filtered in place, so this may be the source itself; a view of it shifted by a row or a column
// would overwrite what a later copy reads, and gets the result through a temporary.
void KeImage::RecursiveGauss(const KeImage& src, double sigma) {
    if (sigma > kLargestSigma) throw kit::kBadArgument;
    if (SharesMemoryElsewhere(src, *this)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.RecursiveGauss(src, sigma); });
        return;
    }
    if (planeCount == 0) AllocateLike(src);
    const RecursiveGaussCoefficients c = ComputeRecursiveGaussCoefficients(sigma);
    if (!c.Smooths()) {
        CopyFrom(src);
        return;
    }
    KeImage columns(height, width, 1);
    for (int32_t i = 0; i < planeCount; ++i) {
        KeImage plane = Channel(i);
        plane.CopyFrom(src.Channel(i));
        plane.RecursiveGaussRows(c.M, c.backward, c.forward);
        columns.Transpose(plane);
        columns.RecursiveGaussRows(c.M, c.backward, c.forward);
        plane.Transpose(columns);
    }
}
