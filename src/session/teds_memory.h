#pragma once

#include <string>
#include <vector>

#include "session/types.h"

// One effect-decomposition computation: an equation over stored bootstrap draws and what it gave.
struct TEDS {
  std::string Term;      // name it is kept under, as typed
  std::string Equation;  // as typed, words joined without separators
  double Estimate = kMissing;
  double Median = kMissing;
  double Lower = kMissing;  // "2.5 Perc"
  double Upper = kMissing;  // "97.5 Perc"
  double Rho = kMissing;
  std::string Stars;
};

// The last eds result and the terms teds keeps; both live until the program ends.
struct TedsState {
  TEDS LastEds;                  // Term never set; teds copies from it
  std::vector<TEDS> TedsMemory;  // in order of first storage; a stored term is replaced in place

  void Clear() { *this = TedsState{}; }
};
