#include "kit/iir.h"

#include <algorithm>

namespace kit {

struct IirState {
    int32_t order;
    double b[kMaxIirOrder + 1];
    double a[kMaxIirOrder + 1];  // a[0] is 1 after the division
    double d[kMaxIirOrder];
};

namespace {

// The recursion is serial along the vector; the order as a constant keeps the delay line in
// registers.
template <int32_t N>
void Run(float* data, int32_t length, IirState* s) {
    double d[N];
    std::copy(s->d, s->d + N, d);
    for (int32_t n = 0; n < length; ++n) {
        const double x = data[n];
        const double y = s->b[0] * x + d[0];
        for (int32_t k = 0; k + 1 < N; ++k)
            d[k] = s->b[k + 1] * x - s->a[k + 1] * y + d[k + 1];
        d[N - 1] = s->b[N] * x - s->a[N] * y;
        data[n] = static_cast<float>(y);
    }
    std::copy(d, d + N, s->d);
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
    const double a0 = taps[order + 1];
    if (a0 == 0.0) return kDivisionByZero;
    *state = IirState{};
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
    if (data == nullptr || state == nullptr) return kNullPointer;
    if (length < 1) return kSizeError;
    switch (state->order) {
        case 1:
            Run<1>(data, length, state);
            break;
        case 2:
            Run<2>(data, length, state);
            break;
        default:
            Run<3>(data, length, state);
            break;
    }
    return kOk;
}

}  // namespace kit
