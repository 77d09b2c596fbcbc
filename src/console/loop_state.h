#pragma once

#include <string>
#include <vector>

// The loop statement's state; it survives the end of a run.
struct TLO {
  bool Active = false;
  bool Recording = false;
  bool FromSource = false;
  bool Ended = false;
  std::vector<std::vector<std::string>> Body;
  std::string VarName;
  std::string Condition;
  double Value = 0.0;
  int Position = 0;
  int Turns = 0;
};
