// Numeric fields of the module's dialogs: reading an item as a number against a range, and
// putting the nearer bound back with an alert when the entry is out of range.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Results of FetchInteger and FetchDecimal.
constexpr int16_t kFieldInRange = 0;
constexpr int16_t kFieldOutOfRange = 1;
constexpr int16_t kFieldNotANumber = 2;

// Reads the item as a signed integer; value is 0 when it is not one.
int16_t FetchInteger(platform::Window dialog, int16_t item, int32_t min, int32_t max,
                     int32_t& value);
// Reads the item as a decimal number, '.' or ',' before the decimals (the last one counts);
// value is 0.0 when it is not one.
int16_t FetchDecimal(platform::Window dialog, int16_t item, double min, double max, double& value);

// After a fetch reported kFieldOutOfRange: value becomes min when below it, else max; the item
// shows it; the alert names the range; the item's text is selected again. `alert` 0 shows no
// alert.
void IntegerRangeAlert(platform::Window dialog, int16_t item, int32_t min, int32_t max,
                       int32_t& value, int16_t alert);
// The same for decimals, written with as many decimals as the entry had (at most 9).
void DecimalRangeAlert(platform::Window dialog, int16_t item, double min, double max, double& value,
                       int16_t alert);
