// YCbCr (chroma centred on 0) to RGB: row r gives output plane r from planes 0, 1, 2 and an
// offset.
#pragma once

extern const float YCbCrToRgbMatrix[3][4];
