/*
 * Keeps named effect-decomposition results in session.Teds.TedsMemory and lists, shows, removes or
 * computes them on command. Term names match case-insensitively. Store runs ComputeEquation inside
 * an inner run scope with rewritten arguments. It then copies LastEds into the memory, either over
 * the last entry with the same name or into a new entry at the end.
 */
#include "analysis/teds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/effect_decomposition.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

using html::Cell;

// Only ASCII letters are folded, so other characters must match exactly.
bool SameTerm(const std::string& a, const std::string& b) { return AsciiLower(a) == AsciiLower(b); }

html::Table EntryTable() {
  return html::Table().Row({Cell::Spacer(), Cell::Bold("Term"), Cell::Bold("Rho"), Cell::Bold("Estimate"),
                            Cell::Bold("Median"), Cell::Bold("2.5 Perc"), Cell::Bold("97.5 Perc"),
                            Cell::Bold("Equation")});
}

void AddEntry(html::Table& table, const Session& session, const TEDS& entry) {
  table.Row({entry.Stars, entry.Term, Cell::Number(session, entry.Rho), Cell::Number(session, entry.Estimate),
             Cell::Number(session, entry.Median), Cell::Number(session, entry.Lower),
             Cell::Number(session, entry.Upper), entry.Equation});
}

// Rows follow the order of the names. A name that matches no entry adds nothing, so the table can
// end up as its heading row alone.
void Display(Session& session, const std::vector<std::string>& names) {
  html::Table table = EntryTable();
  for (const std::string& name : names)
    for (const TEDS& entry : session.Teds.TedsMemory)
      if (SameTerm(entry.Term, name)) AddEntry(table, session, entry);
  WriteOutput(session, table.Html());
}

void ShowAll(Session& session) {
  html::Table table = EntryTable();
  for (const TEDS& entry : session.Teds.TedsMemory) AddEntry(table, session, entry);
  WriteOutput(session, table.Html());
}

void Remove(Session& session, const std::vector<std::string>& names) {
  auto& memory = session.Teds.TedsMemory;
  // Removes every entry that matches any of the names.
  std::erase_if(memory, [&](const TEDS& entry) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return SameTerm(entry.Term, name); });
  });
}

// A failed computation stores nothing: a new term is not added and a stored one keeps its values.
void Store(Session& session) {
  // A copy is needed because session.Args is overwritten for the inner run below.
  const std::vector<std::string> words = session.Args;
  // "teds>" is recognised by the trailing '>' of the command word.
  const bool show = !words[0].empty() && words[0].back() == '>';
  const std::string equation = JoinWords({words.begin() + 2, words.end()}, "");
  bool computed = false;
  {
    InnerRunScope scope(session);
    // ComputeEquation receives the command word and the joined equation as its only two arguments.
    session.Args = {words[0], equation};
    computed = ComputeEquation(session, equation);
  }
  if (!computed) {
    // Only a stop request writes a message; other failures return silently.
    if (session.StopRequested) WriteEstimationInterrupted(session);
    return;
  }

  auto& memory = session.Teds.TedsMemory;
  // Searches from the back, so the most recent entry under that name is the one replaced.
  auto found = std::find_if(memory.rbegin(), memory.rend(), [&](const TEDS& e) { return SameTerm(e.Term, words[1]); });
  TEDS* entry = found != memory.rend() ? &*found : &memory.emplace_back();
  *entry = session.Teds.LastEds;
  entry->Term = words[1];
  entry->Equation = equation;
  if (show) {
    html::Table table = EntryTable();
    AddEntry(table, session, *entry);
    WriteOutput(session, table.Html());
  }
}

}  // namespace

void TedsCommand(Session& session) {
  WriteOutput(session, "TEDS:");
  const std::vector<std::string>& args = session.Args;
  const std::size_t count = args.size();
  // Taken before any option is handled, so every branch below sees the memory as it was on entry.
  const bool empty = session.Teds.TedsMemory.empty();
  if (count == 1) {
    if (empty)
      WriteOutput(session, "Currently, no calculations are stored in the TEDS memory.");
    else
      ShowAll(session);
    return;
  }
  const std::string option = AsciiUpper(args[1]);
  const std::vector<std::string> names(args.begin() + 2, args.end());
  if (option == "/DISPLAY") {
    // /DISPLAY without names, or with an empty memory, writes only the "TEDS:" heading.
    if (count > 2 && !empty) Display(session, names);
  } else if (option == "/CLEAR") {
    if (empty) return;
    // "/CLEAR" with no names empties the whole memory.
    if (count == 2)
      session.Teds.TedsMemory.clear();
    else
      Remove(session, names);
  } else if (count > 2) {
    Store(session);
  }
}
