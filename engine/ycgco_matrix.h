// RGB to YCgCo and its exact inverse: row r gives output plane r (Y, Cg, Co in that order) from
// planes 0, 1, 2 and an offset. Y equals the luminance of ExtractYChannelKe.
#pragma once

extern const float RgbToYCgCoMatrix[3][4];
extern const float YCgCoToRgbMatrix[3][4];
