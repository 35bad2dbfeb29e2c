// Coefficients of the third-order recursive Gaussian, with the matrix that gives each row's exact
// end conditions for an edge continued as a constant, all in double.
#pragma once

struct RecursiveGaussCoefficients {
    double q;
    double b0, b1, b2, b3;
    double B, a1, a2, a3;
    double M[3][3];
    double forward[8];   // {1, 0, 0, 0, 1, -a1, -a2, -a3}
    double backward[8];  // {B^2, 0, 0, 0, 1, -a1, -a2, -a3}

    // q below about 0.3056 sigma would turn the recursion into a sharpening filter.
    bool Smooths() const { return q > 0.0; }
};

RecursiveGaussCoefficients ComputeRecursiveGaussCoefficients(double sigma);
