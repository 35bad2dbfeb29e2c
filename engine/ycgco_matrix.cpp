#include "engine/ycgco_matrix.h"

const float RgbToYCgCoMatrix[3][4] = {
    {0.25f, 0.5f, 0.25f, 0.0f},
    {-0.25f, 0.5f, -0.25f, 0.0f},
    {0.5f, 0.0f, -0.5f, 0.0f},
};

// Every row takes Y with weight 1: a change of Y reaches R, G and B alike.
const float YCgCoToRgbMatrix[3][4] = {
    {1.0f, -1.0f, 1.0f, 0.0f},
    {1.0f, 1.0f, 0.0f, 0.0f},
    {1.0f, -1.0f, -1.0f, 0.0f},
};
