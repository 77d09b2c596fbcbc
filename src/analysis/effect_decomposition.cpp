#include "analysis/effect_decomposition.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "expr/evaluator.h"
#include "model/bootstrap_interval.h"
#include "model/effect_size.h"
#include "model/estimation_interrupt.h"
#include "model/moments.h"
#include "model/order_statistics.h"
#include "platform/event_pacer.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

constexpr auto kBar = WindowServices::Bar::Estimation;

// The smallest number of stored draws of any coefficient of any entry; nothing when no entry
// has a coefficient. Entries without coefficient names do not count.
std::optional<std::size_t> SmallestDrawCount(const EstimationMemory& memory) {
  std::optional<std::size_t> smallest;
  for (std::size_t e = 0; e < memory.EdsCoefNames.size(); ++e) {
    for (std::size_t c = 0; c < memory.EdsCoefNames[e].size(); ++c) {
      // Names without stored values count as no draws.
      std::size_t draws = 0;
      if (e < memory.EdsValues.size() && c < memory.EdsValues[e].size()) draws = memory.EdsValues[e][c].size();
      smallest = std::min(smallest.value_or(draws), draws);
    }
  }
  return smallest;
}

// The mean case count of the entries that hold values: a run that stopped before storing any
// (its count is 0) plays no part in a decomposition, so it must not lower the mean either.
double MeanCaseCount(const EstimationMemory& memory) {
  double sum = 0.0;
  std::size_t entries = 0;
  for (std::size_t e = 0; e < memory.EdsObsCount.size(); ++e) {
    if (e >= memory.EdsCoefNames.size() || memory.EdsCoefNames[e].empty()) continue;
    sum += memory.EdsObsCount[e];
    ++entries;
  }
  return entries == 0 ? kMissing : sum / static_cast<double>(entries);
}

void ListMemory(Session& session) {
  const EstimationMemory& memory = session.Eds;
  std::size_t rows = 0;
  for (const auto& names : memory.EdsCoefNames) rows = std::max(rows, names.size());
  html::Table table;
  table.Header(memory.EdsNames);
  for (std::size_t k = 0; k < rows; ++k) {
    std::vector<html::Cell> row;
    for (std::size_t e = 0; e < memory.EdsNames.size(); ++e) {
      const bool has = e < memory.EdsCoefNames.size() && k < memory.EdsCoefNames[e].size();
      row.push_back(has ? html::Cell(memory.EdsCoefNames[e][k]) : html::Cell());
    }
    table.Row(row);
  }
  WriteOutput(session, table.Html());
}

}  // namespace

bool ComputeEquation(Session& session, const std::string& equation) {
  WindowServices& window = session.Window;
  window.SetStatus("EDS... ", WindowServices::Color::Yellow);
  const std::string expression = ZeroBeforeOpeningMinus(equation);

  const std::optional<std::size_t> draw_count = SmallestDrawCount(session.Eds);
  // No draw at all leaves nothing to compute: the same failure as an empty memory.
  if (!draw_count || *draw_count == 0) {
    SetError(session, 1, "[EDS] faulty tables!");
    return false;
  }
  const std::size_t draws = *draw_count;
  const double mean_cases = MeanCaseCount(session.Eds);

  window.SetProgressRange(kBar, 0, static_cast<int>(draws));
  window.SetProgressPosition(kBar, 0);
  Txlist values(draws);
  EventPacer events(window);
  for (std::size_t d = 0; d < draws; ++d) {
    values[d] = ReadValue(session, EvaluateDrawExpression(session, expression, static_cast<int>(d)));
    window.SetProgressPosition(kBar, static_cast<int>(d));
    events.Tick();
    if (session.StopRequested) {
      WriteEstimationInterrupted(session);
      window.SetStatus("ready", WindowServices::Color::Lime);
      window.SetProgressPosition(kBar, 0);
      return false;
    }
  }

  // The whole vector, draw 0 included, is the bootstrap distribution.
  TEDS& result = session.Teds.LastEds;
  const PercentileBounds bounds = BiasCorrectedInterval(session, values, values[0]);
  result.Equation = equation;
  result.Estimate = values[0];
  result.Median = Quantile(session, values, 0.5);
  result.Lower = bounds.Lower;
  result.Upper = bounds.Upper;
  result.Rho = SignedEffectSize(result.Estimate, RmsDeviation(values, values[0]), mean_cases);
  result.Stars = EffectStars(result.Rho);

  using html::Cell;
  WriteOutput(session, "Equation: " + html::Text(equation));
  WriteOutput(session, html::Table()
                           .Header({"Estimate", "Median", "2.5 Perc", "97.5 Perc"})
                           .Row({Cell::Number(session, result.Estimate), Cell::Number(session, result.Median),
                                 Cell::Number(session, result.Lower), Cell::Number(session, result.Upper)})
                           .Html());
  window.SetStatus("ready", WindowServices::Color::Lime);
  window.SetProgressPosition(kBar, 0);
  return true;
}

void EdsCommand(Session& session) {
  if (session.Args.size() < 2) {
    ListMemory(session);
    return;
  }
  if (AsciiUpper(session.Args[1]) == "/RESET") {
    session.Eds.Clear();
    return;
  }
  ComputeEquation(session, JoinWords({session.Args.begin() + 1, session.Args.end()}, ""));
}
