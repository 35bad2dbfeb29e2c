/*
 * Checks a recursive filter whose state lives in a byte block owned by the caller, and an in-place
 * reversal of a float vector. NewState queries the size, allocates and initialises a block, and
 * State views that block as the type the kit expects. Filtering overwrites the samples and
 * advances the delay line, so consecutive calls continue one signal and a fresh comparison needs a
 * new state or a reset line. Single-vector results are held against a direct evaluation of the
 * difference equation, and batches against single-vector results on the baseline path.
 */
#include "kit/iir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/flip.h"
#include "tests/kit/kit_test_support.h"

namespace {

// The taps hold order + 1 numerator values followed by order + 1 denominator values. A null delay
// starts the filter from rest. The checks are EXPECT because ASSERT can only be used in functions
// returning void.
std::vector<uint8_t> NewState(const double* taps, int32_t order, const double* delay) {
    int32_t bytes = 0;
    EXPECT_EQ(kit::IirStateSize(order, &bytes), kit::kOk);
    std::vector<uint8_t> block(bytes);
    EXPECT_EQ(kit::IirInit(taps, order, delay, reinterpret_cast<kit::IirState*>(block.data())),
              kit::kOk);
    return block;
}

// The pointer refers into the block, which must outlive it and must not be resized meanwhile.
kit::IirState* State(std::vector<uint8_t>& block) {
    return reinterpret_cast<kit::IirState*>(block.data());
}

// The difference equation a0 y(n) = sum b(k) x(n-k) - sum a(k) y(n-k) in double, with the
// earlier inputs 0 and the earlier outputs given.
std::vector<float> Direct(const std::vector<float>& x, const double* taps, int32_t order,
                          std::vector<double> y) {
    std::vector<float> out;
    for (size_t n = 0; n < x.size(); ++n) {
        // Each coefficient is divided by a0, found at taps[order + 1]; for order 2 that is
        // taps[3], with a1 and a2 after it. Inputs before the start count as 0, so at n = 1 only k
        // = 0 and k = 1 contribute.
        double acc = 0;
        for (int32_t k = 0; k <= order; ++k)
            acc += taps[k] / taps[order + 1] * (n >= size_t(k) ? double(x[n - k]) : 0.0);
        // The vector y begins with the earlier outputs, newest last, and grows by one per sample,
        // so y[y.size() - k] is y(n-k). It must start with at least order entries.
        for (int32_t k = 1; k <= order; ++k)
            acc -= taps[order + 1 + k] / taps[order + 1] * y[y.size() - k];
        y.push_back(acc);
        out.push_back(static_cast<float>(acc));
    }
    return out;
}

// Each sample depends only on its index, so the signal is the same on every run.
std::vector<float> Ramp(int32_t n) {
    std::vector<float> x(n);
    for (int32_t i = 0; i < n; ++i)
        x[i] = std::sin(0.7f * static_cast<float>(i)) + 0.25f * static_cast<float>(i % 5);
    return x;
}

// Orders 1 to 3 against the difference equation, with a0 not 1; one vector split over two calls
// gives the same result as one call, as the delay line carries over.
TEST(Iir, MatchesTheDifferenceEquationAcrossCalls) {
    // The order 3 set has a0 = 2, so its first numerator tap 0.5 acts as 0.25; this exercises the
    // division by a0.
    const double taps3[] = {0.5, 0.25, -0.125, 0.0625, 2.0, -0.9, 0.3, -0.05};
    const double taps2[] = {1.0, 0.5, 0.2, 1.0, -0.6, 0.1};
    const double taps1[] = {0.3, 0.0, 1.0, -0.7};
    const double* all[] = {taps1, taps2, taps3};
    const std::vector<float> x = Ramp(50);
    for (int32_t order = 1; order <= 3; ++order) {
        std::vector<uint8_t> state = NewState(all[order - 1], order, nullptr);
        std::vector<float> y = x;
        ASSERT_EQ(kit::IirFilter(y.data(), 20, State(state)), kit::kOk);
        ASSERT_EQ(kit::IirFilter(y.data() + 20, 30, State(state)), kit::kOk);
        // Three zeros are enough earlier outputs for the orders 1 to 3.
        const std::vector<float> expected = Direct(x, all[order - 1], order, {0, 0, 0});
        // The absolute part of the tolerance keeps the check meaningful where the expected value
        // is close to 0.
        for (size_t n = 0; n < x.size(); ++n)
            EXPECT_NEAR(y[n], expected[n], 1e-5 * std::fabs(expected[n]) + 1e-6)
                << "order " << order << " at " << n;
    }
}

// With numerator {1, 0, 0, 0} the delay line {(a1 + a2 + a3) h, (a2 + a3) h, a3 h} stands for
// three earlier outputs h: a constant input c = h (1 - a1 - a2 - a3) then stays at h exactly.
TEST(Iir, DelayLineActsAsEarlierOutputs) {
    const double a1 = 1.2, a2 = -0.5, a3 = 0.1;
    // The recursive taps are negated because the difference equation subtracts them.
    const double taps[] = {1, 0, 0, 0, 1, -a1, -a2, -a3};
    const double h = 4.0;
    const double delay[] = {(a1 + a2 + a3) * h, (a2 + a3) * h, a3 * h};
    std::vector<uint8_t> state = NewState(taps, 3, delay);
    // The input is 4 * (1 - 1.2 + 0.5 - 0.1) = 0.8, and the equation gives 0.8 + 4.8 - 2.0 + 0.4 =
    // 4.0 again.
    std::vector<float> y(40, static_cast<float>(h * (1 - a1 - a2 - a3)));
    ASSERT_EQ(kit::IirFilter(y.data(), 40, State(state)), kit::kOk);
    for (float v : y)
        EXPECT_FLOAT_EQ(v, 4.0f);
    // Set again, the line starts over.
    const double zeros[] = {0, 0, 0};
    ASSERT_EQ(kit::IirSetDelayLine(State(state), zeros), kit::kOk);
    // From a zero line, the impulse gives 1, then a1 = 1.2, then a1 * a1 + a2 = 1.44 - 0.5 = 0.94.
    // Leftovers from the constant run would shift these values.
    std::vector<float> impulse = {1, 0, 0};
    ASSERT_EQ(kit::IirFilter(impulse.data(), 3, State(state)), kit::kOk);
    EXPECT_FLOAT_EQ(impulse[1], 1.2f);
    EXPECT_FLOAT_EQ(impulse[2], static_cast<float>(a1 * a1 + a2));
}

class IirBatch : public kittest::OnEachPath {};

// Each vector of a batch, with its own delay line, gets the bits IirFilter gives it alone on the
// baseline path, whatever the batch size and path.
TEST_P(IirBatch, EveryVectorAsOnItsOwn) {
    const double taps[] = {0.8, 0.0, 0.0, 0.0, 1.0, -1.1, 0.45, -0.07};
    const int32_t n = 37;
    for (int32_t count = 1; count <= kit::kIirBatch; ++count) {
        std::vector<std::vector<float>> data, expected;
        std::vector<std::vector<uint8_t>> blocks;
        std::vector<float*> rows;
        std::vector<kit::IirState*> states;
        for (int32_t l = 0; l < count; ++l) {
            // The line varies with l, {0, 0, 0.125} for the first vector and {0.5, -0.25, 0.125}
            // for the second, so mixed-up states would show in the output.
            const double line[] = {0.5 * l, -0.25 * l, 0.125};
            std::vector<float> x = Ramp(n + l);
            x.resize(n);
            expected.push_back(x);
            kit::SelectPath(kit::CodePath::Baseline);
            std::vector<uint8_t> alone = NewState(taps, 3, line);
            ASSERT_EQ(kit::IirFilter(expected.back().data(), n, State(alone)), kit::kOk);
            // The expected values were computed on the baseline path; this selects the path under
            // test again before the batch runs.
            kittest::OnEachPath::SetUp();
            data.push_back(x);
            // A new state is needed because the one used alone has already advanced by n samples.
            blocks.push_back(NewState(taps, 3, line));
        }
        // Pointers are gathered once data and blocks have stopped growing; both must stay alive
        // until the batch call returns.
        for (int32_t l = 0; l < count; ++l) {
            rows.push_back(data[l].data());
            states.push_back(State(blocks[l]));
        }
        ASSERT_EQ(kit::IirFilterBatch(rows.data(), count, n, states.data()), kit::kOk);
        for (int32_t l = 0; l < count; ++l)
            for (int32_t i = 0; i < n; ++i)
                ASSERT_TRUE(kittest::SameFloat(data[l][i], expected[l][i]))
                    << count << " vectors, vector " << l << " at " << i;
    }
}

KIT_ON_EACH_PATH(IirBatch);

TEST(Iir, Refusals) {
    int32_t bytes = 0;
    // Orders 0 and kMaxIirOrder + 1 lie just outside the accepted range.
    EXPECT_EQ(kit::IirStateSize(0, &bytes), kit::kBadArgument);
    EXPECT_EQ(kit::IirStateSize(kit::kMaxIirOrder + 1, &bytes), kit::kBadArgument);
    EXPECT_EQ(kit::IirStateSize(3, nullptr), kit::kNullPointer);
    // For order 3, a0 is the fifth value, here 0, and the filter would have to divide by it.
    const double zeroA0[] = {1, 0, 0, 0, 0, 1, 1, 1};
    std::vector<uint8_t> block(1024);
    EXPECT_EQ(kit::IirInit(zeroA0, 3, nullptr, State(block)), kit::kDivisionByZero);
    const double taps[] = {1, 0, 1, 0.5};
    std::vector<uint8_t> state = NewState(taps, 1, nullptr);
    float x[1] = {2.0f};
    EXPECT_EQ(kit::IirFilter(x, 0, State(state)), kit::kSizeError);
    EXPECT_EQ(kit::IirFilter(nullptr, 1, State(state)), kit::kNullPointer);
    float* rows[] = {x, x, x, x, x};
    kit::IirState* states[] = {State(state), State(state), State(state), State(state),
                               State(state)};
    EXPECT_EQ(kit::IirFilterBatch(rows, 0, 1, states), kit::kBadArgument);
    EXPECT_EQ(kit::IirFilterBatch(rows, kit::kIirBatch + 1, 1, states), kit::kBadArgument);
    const double taps2[] = {1, 0, 0, 1, 0.5, 0.1};
    std::vector<uint8_t> second = NewState(taps2, 2, nullptr);
    // The states now have orders 1 and 2, and a batch must share one order.
    states[1] = State(second);
    EXPECT_EQ(kit::IirFilterBatch(rows, 2, 1, states), kit::kBadArgument);
    EXPECT_EQ(x[0], 2.0f);
}

TEST(Flip, ReversesInPlace) {
    // The lengths cover a single sample, an odd count whose middle sample stays put (index 3 of
    // 7), and even counts.
    for (int32_t n : {1, 2, 7, 64}) {
        std::vector<float> v = Ramp(n);
        const std::vector<float> original = v;
        ASSERT_EQ(kit::Flip(v.data(), n), kit::kOk);
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(v[i], original[n - 1 - i]);
    }
    float one = 1.0f;
    EXPECT_EQ(kit::Flip(&one, 0), kit::kSizeError);
    EXPECT_EQ(kit::Flip(nullptr, 3), kit::kNullPointer);
}

}  // namespace
