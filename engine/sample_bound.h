// The float samples the engine computes with: host float samples can be anything, the engine's
// arithmetic holds only samples of bounded magnitude.
#pragma once

#include "image/KeImage.h"

// The largest sample magnitude the engine takes, 2^24. For samples of magnitude up to B the
// largest value of a run is the halo variant's outer overlay: the auto levels reach
// 2 B^2 + 3 B, the overlay of the two high passes (each up to 2 B + 0.5) about 8 B^2, and the
// overlay of the two about 32 B^4 = 2^101; the intensity blend scales it by at most
// 2^31 / 100 < 2^24.4, which leaves 2^125.4 below the float range (2^128), with room for the
// rounding and the sums around it. The morphology, the blurs and the resize keep samples
// within B; the tonal weight is clamped.
constexpr float kSampleBound = 16777216.0f;

// Reads every sample of the image's planes as the engine takes host samples, in place: NaN as
// 0, a magnitude beyond kSampleBound (infinities included) as kSampleBound with its sign. Every
// other sample keeps its bits.
void BoundSamples(KeImage& image);
