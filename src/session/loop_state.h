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
  // The loop label as last set: it keeps its caption while hidden.
  std::string LabelCaption = "looping:";
  bool LabelVisible = false;
};
