// The reference colour and the weights of the CIE94 colour difference.
#pragma once

struct LabColour {
    float L;
    float a;
    float b;
};

// Each weight multiplies its term before the term is squared; 1, 1, 1 is the unweighted formula.
struct Cie94Weights {
    float hue;
    float chroma;
    float lightness;
};
