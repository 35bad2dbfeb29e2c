// The recursive Gaussian: a third-order forward and backward recursion along rows, and along
// columns through transposition, at a fixed cost per pixel whatever sigma is.
#include "image/recursive_gauss.h"

#include <cmath>

#include "image/KeImage.h"
#include "image/kit_block.h"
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

// An IIR state of order 3 in a block of the kit's allocator, for one call.
class IirFilterState {
  public:
    explicit IirFilterState(const double* taps) : block(Bytes()) {
        if (!block) throw NO_MEMORY_ERROR();
        kit::IirInit(taps, 3, nullptr, State());
    }
    kit::IirState* State() const { return block.As<kit::IirState>(); }

  private:
    static int32_t Bytes() {
        int32_t bytes = 0;
        kit::IirStateSize(3, &bytes);
        return bytes;
    }
    KitBlock block;
};

// Forward result w(k) of a row of n samples after the row was reversed; a row shorter than 3
// has no w(n - 1 - k) for k >= n, and the forward start's assumed earlier outputs h stand in.
double ForwardResultFromEnd(const float* reversed, int32_t n, int32_t k, double h) {
    return k < n ? reversed[k] : h;
}

}  // namespace

void KeImage::RecursiveGaussRows(const double M[3][3], const double backward[8],
                                 const double forward[8]) {
    const IirFilterState fwd(forward);
    const IirFilterState bwd(backward);
    const double a1 = -backward[5];
    const double a2 = -backward[6];
    const double a3 = -backward[7];
    const double B = 1 - a1 - a2 - a3;
    const double B2 = backward[0];
    const int32_t n = width;
    for (int32_t y = 0; y < height; ++y) {
        float* row = planes[0] + static_cast<int64_t>(y) * RowFloats();
        const double h = row[0] / B;
        const double start[3] = {(a1 + a2 + a3) * h, (a2 + a3) * h, a3 * h};
        kit::IirSetDelayLine(fwd.State(), start);
        const double last = row[n - 1];
        kit::IirFilter(row, n, fwd.State());
        kit::Flip(row, n);
        const double u = last / B;
        const double v = u / B;
        double e[3];
        for (int32_t k = 0; k < 3; ++k)
            e[k] = ForwardResultFromEnd(row, n, k, h) - u;
        double Y[3];
        for (int32_t j = 0; j < 3; ++j)
            Y[j] = B2 * (M[j][0] * e[0] + M[j][1] * e[1] + M[j][2] * e[2] + v);
        row[0] = static_cast<float>(Y[0]);
        const double end[3] = {a1 * Y[0] + a2 * Y[1] + a3 * Y[2], a2 * Y[0] + a3 * Y[1], a3 * Y[0]};
        kit::IirSetDelayLine(bwd.State(), end);
        if (n > 1) kit::IirFilter(row + 1, n - 1, bwd.State());
        kit::Flip(row, n);
    }
}

// Where sigma gives no positive q, the image passes unchanged.
void KeImage::RecursiveGauss(const KeImage& src, double sigma) {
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
