#pragma once

#include <cstdint>
#include <string>

// The result record of the statement in hand; 0 is success. Only the runner turns it into a
// red line.
struct Tresult {
  std::int32_t LastError = 0;
  std::string LastErrorText;

  void Clear() {
    LastError = 0;
    LastErrorText.clear();
  }
};
