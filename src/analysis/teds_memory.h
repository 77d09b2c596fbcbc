#pragma once

#include <string>
#include <vector>

// The effect decomposition table kept by teds between statements.
struct TEDS {
  std::vector<std::string> Names;
  std::vector<std::vector<double>> Rows;

  void Clear() { *this = TEDS{}; }
};
