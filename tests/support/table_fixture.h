#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "session/session.h"
#include "test_session.h"
#include "workspace/registry.h"

// Small tables for the data preparation and analysis tests, built straight into the session.
namespace prep_test {

inline constexpr double NaN = kMissing;

using Columns = std::vector<std::pair<std::string, Txlist>>;

// Replaces the table by the given columns (all of one length).
inline void SetTable(Session& session, const Columns& columns) {
  session.Table = DataTable{};
  session.Table.ObsCount = columns.empty() ? 0 : static_cast<int>(columns.front().second.size());
  for (const auto& [name, values] : columns) session.Table.Data[AddVariable(session, name)] = values;
}

// Weighting on by `name`, as weightby leaves it.
inline void WeightBy(Session& session, const std::string& name) {
  session.Weighting.WeightingOn = true;
  session.Weighting.WeightVarName = name;
  session.Weighting.WeightVar = FindVariable(session, name);
}

inline const Txlist& Column(const Session& session, const std::string& name) {
  static const Txlist kNone;
  const int v = FindVariable(session, name);
  return v < 0 ? kNone : session.Table.Data[v];
}

// Equal values, NaN equal to NaN; a tolerance for the few results that are sums of quotients.
inline bool SameValues(const Txlist& a, const Txlist& b, double tolerance = 0.0) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) != std::isnan(b[i])) return false;
    if (!std::isnan(a[i]) && std::fabs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

inline std::string Show(const Txlist& values) {
  std::string text = "[";
  for (const double v : values) text += (text.size() > 1 ? ", " : "") + std::to_string(v);
  return text + "]";
}

// The output without the lime colouring of plain cells, so expectations read like the fragments.
inline std::string Plain(std::string text) {
  const std::string lime = "<td style=\"color: lime;\">";
  for (std::size_t pos; (pos = text.find(lime)) != std::string::npos;) text.replace(pos, lime.size(), "<td>");
  return text;
}

// A statement on a small table and the columns it must leave behind.
struct ColumnExpect {
  std::string variable;
  Txlist values;  // empty: the variable must not exist
};
struct TableCase {
  const char* name;
  Columns table;
  const char* weight;  // weighting variable, or nullptr
  std::string statement;
  std::vector<ColumnExpect> expected;
};

// Each case in a fresh session: no error, no output, and the expected columns.
inline void RunTableCases(const std::vector<TableCase>& cases) {
  for (const TableCase& c : cases) {
    TestSession test;
    SetTable(test.session, c.table);
    if (c.weight != nullptr) WeightBy(test.session, c.weight);
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, 0) << c.name << ": " << test.session.Result.LastErrorText;
    for (const ColumnExpect& e : c.expected) {
      if (e.values.empty()) {
        EXPECT_EQ(FindVariable(test.session, e.variable), -1) << c.name << ": " << e.variable;
        continue;
      }
      EXPECT_NE(FindVariable(test.session, e.variable), -1) << c.name << ": " << e.variable;
      EXPECT_TRUE(SameValues(Column(test.session, e.variable), e.values))
          << c.name << ": " << e.variable << " = " << Show(Column(test.session, e.variable));
    }
    EXPECT_EQ(test.Output(), "") << c.name;
  }
}

struct ErrorCase {
  std::string statement;
  int code;
  std::string text;
};

// Each statement in a fresh session on `columns`: the error it must leave, then `afterwards` for
// what else must hold (mostly that the table is as it was).
inline void ExpectErrors(const Columns& columns, const std::vector<ErrorCase>& cases,
                         const std::function<void(const Session&)>& afterwards = nullptr) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.statement);
    TestSession test;
    SetTable(test.session, columns);
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, c.code);
    EXPECT_EQ(test.session.Result.LastErrorText, c.text);
    if (afterwards) afterwards(test.session);
  }
}

}  // namespace prep_test
