#pragma once

#include <string>
#include <string_view>

#include "session/data_table.h"
#include "session/output.h"

struct Session;

// The table of category codes: each code with the lowest and highest value it stands for and its
// count, under the name of what is coded ("x.ocat", "set Y cat").
class CodeTable {
 public:
  explicit CodeTable(std::string_view coded);
  // A value with a label shows it: "2 (some)".
  void Add(const Session& session, double code, double low, double high, double count, const ValueLabels& labels = {});
  std::string Html() const { return table_.Html(); }

 private:
  html::Table table_;
};
