#pragma once

#include <cstdint>

// Program-wide settings. The initialisers are the defaults: every start restores them
// (RestoreDefaultSettings), and a command that falls back to a default reads it from here.
struct Settings {
  std::int32_t ReplNum = 100;
  bool BbcOn = true;
  char DecimalSeparator = ',';
  bool IdfnPrecise = false;         // "$idfnprec": the finer normal quantile
  bool CdfPrecise = false;          // "$cdfprec": the normal distribution function to full precision
  std::int32_t DisplayDigits = 15;  // significant digits of the numbers in results
};
