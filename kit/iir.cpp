/*
 * Filters up to four float vectors in place, one recursion per lane, advancing all lanes a sample
 * at a time. IirInit stores the normalised taps, the order and the delay line in the state, and
 * must succeed before any other call uses that state. The order then picks the template instance
 * that filters. Delay lines are copied to locals for the loop and written back at the end, so
 * consecutive calls continue one signal.
 */
#include "kit/iir.h"

#include "kit/avx2/iir_avx2.h"
#include "kit/detail/iir_state.h"
#include "kit/detail/path.h"

namespace kit {
namespace baseline {

// Four lanes side by side, so that the four recursions overlap; the order as a constant keeps
// the delay lines in registers. Lanes at count and above repeat lane 0 and store nothing.
template <int32_t N>
void IirLanes(float* const* data, int32_t count, int32_t length, IirState* const* states) {
    const IirState* s[4];
    float* v[4];
    double d[4][N];
    for (int32_t l = 0; l < 4; ++l) {
        s[l] = states[l < count ? l : 0];
        v[l] = data[l < count ? l : 0];
        for (int32_t k = 0; k < N; ++k)
            d[l][k] = s[l]->d[k];
    }
    for (int32_t n = 0; n < length; ++n) {
        double y[4];
        for (int32_t l = 0; l < 4; ++l) {
            const double x = v[l][n];
            y[l] = s[l]->b[0] * x + d[l][0];
            // Ascending k matters: each step reads d[k + 1] before the next overwrites it. For N =
            // 2, d[0] takes the old d[1], then the line after the loop replaces d[1].
            for (int32_t k = 0; k + 1 < N; ++k)
                d[l][k] = (s[l]->b[k + 1] * x + d[l][k + 1]) - s[l]->a[k + 1] * y[l];
            d[l][N - 1] = s[l]->b[N] * x - s[l]->a[N] * y[l];
        }
        for (int32_t l = 0; l < count; ++l)
            v[l][n] = static_cast<float>(y[l]);
    }
    for (int32_t l = 0; l < count; ++l)
        for (int32_t k = 0; k < N; ++k)
            states[l]->d[k] = d[l][k];
}

}  // namespace baseline

namespace {

template <int32_t N>
void RunLanes(float* const* data, int32_t count, int32_t length, IirState* const* states) {
    detail::Pick(baseline::IirLanes<N>, avx2::IirLanes<N>)(data, count, length, states);
}

}  // namespace

IppStatus IirStateSize(int32_t order, int32_t* bytes) {
    if (bytes == nullptr) return kNullPointer;
    if (order < 1 || order > kMaxIirOrder) return kBadArgument;
    *bytes = static_cast<int32_t>(sizeof(IirState));
    return kOk;
}

IppStatus IirInit(const double* taps, int32_t order, const double* delayLine, IirState* state) {
    if (taps == nullptr || state == nullptr) return kNullPointer;
    if (order < 1 || order > kMaxIirOrder) return kBadArgument;
    // For order 2 the taps are b0 b1 b2 a0 a1 a2, so a0 is taps[3].
    const double a0 = taps[order + 1];
    if (a0 == 0.0) return kDivisionByZero;
    *state = IirState{};
    // Set before IirSetDelayLine, which loops up to this order.
    state->order = order;
    for (int32_t k = 0; k <= order; ++k) {
        state->b[k] = taps[k] / a0;
        state->a[k] = taps[order + 1 + k] / a0;
    }
    return IirSetDelayLine(state, delayLine);
}

IppStatus IirSetDelayLine(IirState* state, const double* delayLine) {
    if (state == nullptr) return kNullPointer;
    for (int32_t k = 0; k < state->order; ++k)
        state->d[k] = delayLine != nullptr ? delayLine[k] : 0.0;
    return kOk;
}

IppStatus IirFilter(float* data, int32_t length, IirState* state) {
    // The parameters' addresses act as one-element arrays; a null data or state is caught by the
    // batch's per-lane check.
    return IirFilterBatch(&data, 1, length, &state);
}

IppStatus IirFilterBatch(float* const* data, int32_t count, int32_t length,
                         IirState* const* states) {
    if (data == nullptr || states == nullptr) return kNullPointer;
    if (count < 1 || count > kIirBatch) return kBadArgument;
    // Every lane is checked before filtering starts, so an error leaves all samples and states
    // untouched.
    for (int32_t l = 0; l < count; ++l) {
        if (data[l] == nullptr || states[l] == nullptr) return kNullPointer;
        if (states[l]->order != states[0]->order) return kBadArgument;
    }
    if (length < 1) return kSizeError;
    switch (states[0]->order) {
        case 1:
            RunLanes<1>(data, count, length, states);
            break;
        case 2:
            RunLanes<2>(data, count, length, states);
            break;
        // Order 3, as IirInit accepts only 1 to 3; raising kMaxIirOrder needs a new case here.
        default:
            RunLanes<3>(data, count, length, states);
            break;
    }
    return kOk;
}

}  // namespace kit
