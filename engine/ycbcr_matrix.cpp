#include "engine/ycbcr_matrix.h"

// For inputs in 0..1, Y lies in 0..1 and Cb, Cr in -0.5..0.5.
const float RgbToYCbCrMatrix[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f},
    {-0.169f, -0.331f, 0.5f, 0.0f},
    {0.5f, -0.419f, -0.081f, 0.0f},
};

const float YCbCrToRgbMatrix[3][4] = {
    {1.0f, -0.0009f, 1.4017f, 0.0f},
    {1.0f, -0.3437f, -0.7142f, 0.0f},
    {1.0f, 1.7722f, 0.001f, 0.0f},
};
