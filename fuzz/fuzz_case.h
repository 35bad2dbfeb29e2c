// One fuzz input decoded into a host's situation: the document, the settings its scripting
// descriptor offers, its geometry, the faults its services commit, and the selectors it calls.
//
// Input layout, byte by byte (missing bytes read as 0):
//   settings   for each key CHAN, RADI, INTS, SHAD, MIDT, HIGH, HALO, LIMT: a presence byte
//              (p % 4: 0 absent, 1 and 2 present, 3 present with the wrong type), then its value
//              when present: integers and reals as one class byte (see Integer and Real in
//              fuzz_case.cpp), booleans as one raw byte
//   document   depth byte (d % 4: 8, 16, 32 bits, or a 8-bit document whose record states
//              another depth, read as an integer), planes byte (1 + p % 4 document planes; bit 2
//              set: the record states (p >> 3) % 6 planes instead), width and height (uint16,
//              modulo kMaxSide + 1), samples byte (see Samples)
//   geometry   row padding byte (in samples, modulo 9), geometry byte (g % 3: WideGeometry;
//              (g >> 2) % 4: filter area whole, inside, arbitrary, whole) and the area's bytes
//   faults     fault bits (see Faults), their bytes, the n-th handle allocation from which on the
//              host refuses (0: never), the n-th kit allocation that fails (0: none)
//   selectors  every further byte is one call (see kSelectors); none: one whole filter pass
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/robustness/host_situation.h"

namespace fuzz {

constexpr int32_t kMaxSide = 320;
// Selector value that stands for a whole filter pass.
constexpr int16_t kWholePass = INT16_MIN;

struct FuzzCase {
    robust::Situation situation;
    int64_t failKitAllocation = 0;  // see kit::FailAllocation
    std::vector<int16_t> selectors;
};

FuzzCase DecodeFuzzCase(const uint8_t* data, size_t size);

}  // namespace fuzz
