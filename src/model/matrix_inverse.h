#pragma once

#include "session/types.h"

struct MatrixInversion {
  TVal Result;                   // the inverse, or on failure the working copy as it then stood
  bool MatrixInvertible = true;  // callers must test it before using Result
};

// Gauss-Jordan elimination by column operations without pivoting, the multiplier in extended
// precision. Fails on a zero pivot (so [[0, 1], [1, 0]] fails although it is invertible), on a
// diagonal entry that becomes exactly 0 before the last pivot, and on a zero in the scaling step.
// A matrix that is not square fails at once with its own copy as Result.
MatrixInversion InvertMatrix(const TVal& a);
