// RGB to YCbCr and back, chroma centred on 0: row r gives output plane r from planes 0, 1, 2 and
// an offset. The second is the first's inverse to four decimals.
#pragma once

extern const float RgbToYCbCrMatrix[3][4];
extern const float YCbCrToRgbMatrix[3][4];
