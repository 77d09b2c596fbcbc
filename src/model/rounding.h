#pragma once

#include <cmath>

// Every "nearest integer" of the model rounds half to even, stated or not: the default rounding
// mode of the arithmetic, which the program never changes.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
