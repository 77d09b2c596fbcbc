/*
 * Builds the model state that estimation reads, from the data table or from clipboard text.
 * ModelCommand resolves the statement words to table columns, the first being Y, and copies each
 * case whose Y and predictors, and weight when one applies, are neither missing nor infinite into
 * ModelData and ModelWeights, marking kept table rows in ModelCaseMask; RunModel runs it on words
 * of its caller's choosing. ModelFromClipboard parses a header of names and rows of numbers
 * instead, with unit weights. Both write a summary and a note on infinite values, then
 * FinishCategories stores Y's weighted categories and sizes the work arrays.
 */
#include "model/model_command.h"

#include <cmath>
#include <utility>

#include "model/model_categories.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "session/utf8_text.h"
#include "session/word_rules.h"
#include "workspace/csv_io.h"
#include "workspace/registry.h"

namespace {

// Called once the copy is done, so it reports the count of complete cases rather than the table's
// rows.
void WriteSummary(Session& session) {
  const ModelState& model = session.Model;
  WriteOutput(session, html::Table()
                           .Row({"variables: ", std::to_string(model.ModelVarCount)})
                           .Row({"observations: ", std::to_string(model.ModelObsCount)})
                           .Html());
  WriteOutput(session, "Y: " + (model.ModelVarNames.empty() ? std::string() : html::Text(model.ModelVarNames[0])));
  std::string predictors = "X:";
  for (std::size_t j = 1; j < model.ModelVarNames.size(); ++j) predictors += " " + html::Text(model.ModelVarNames[j]);
  WriteOutput(session, predictors + "<br>");
}

// Sizes the work arrays of ESTIMATE when Y varies, else reports why it cannot be estimated.
void FinishCategories(Session& session, std::size_t enough, const char* too_few) {
  // Y's categories are stored even when too few: a Y of 0, 1, 1 gives two, enough for MODEL's
  // threshold of 2 but not the clipboard's 3.
  ModelState& model = session.Model;
  model.ModelYCategories = ModelCategories(session, 0);
  if (model.ModelYCategories.size() >= enough) {
    model.ModelYCodes.assign(static_cast<std::size_t>(model.ModelObsCount), 0.0);
    model.ModelYCopy.assign(static_cast<std::size_t>(model.ModelObsCount), 0.0);
  } else {
    WriteOutput(session, too_few);
  }
}

// An infinite value makes every estimate of the model missing, so a case with one is left out
// as a case with a missing value is; unlike a missing value, that is said.
class CaseCheck {
 public:
  void Add(double value) {
    missing_ = missing_ || std::isnan(value);
    infinite_ = infinite_ || std::isinf(value);
  }
  bool Complete() const { return !missing_ && !infinite_; }
  // A case with both a missing and an infinite value counts as missing only, so the note counts
  // cases that infinity alone left out.
  bool LeftOutForInfinity() const { return !missing_ && infinite_; }

 private:
  bool missing_ = false, infinite_ = false;
};

void WriteInfiniteNote(Session& session, int cases) {
  if (cases == 0) return;
  WriteOutput(session,
              html::Note(cases == 1 ? "Note: 1 case with an infinite value was left out of the model, as a case with a "
                                      "missing value is."
                                    : "Note: " + std::to_string(cases) +
                                          " cases with an infinite value were left out of the model, as cases with a "
                                          "missing value are."));
}

// Lines as a text control holds them: CR LF, LF or CR end a line, and a final line end opens no
// further line, as in a CSV file.
std::vector<std::string> ClipboardLines(const std::string& text) {
  std::vector<std::string> lines;
  CsvLineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

}  // namespace

void ModelCommand(Session& session) {
  ModelState& model = session.Model;
  const DataTable& table = session.Table;
  const WeightingState& weighting = session.Weighting;
  model.ModelWeighted = weighting.WeightingOn;
  // Cleared before any early return, so a failed statement leaves empty ModelVarNames, which the
  // state reads as no model.
  model.ModelVarNames.clear();
  model.ModelYLabels.clear();

  std::vector<int> columns;
  // Args[0] is the command word; a later unknown name is reported and skipped, so the model is
  // built from the names that exist.
  for (std::size_t a = 1; a < session.Args.size(); ++a) {
    const std::string& word = session.Args[a];
    const int column = FindVariable(session, word);
    if (column == -1) {
      WriteOutput(session,
                  html::ErrorLine("[MODEL] variable \"" + html::Text(EchoedName(word)) + "\" does not exist!"));
      if (a == 1) return;  // without Y there is no model; the earlier model's arrays stay
      continue;
    }
    if (columns.empty()) model.ModelYLabels = table.LabelsOf(column);
    model.ModelVarNames.push_back(word);
    columns.push_back(column);
  }

  const int k = static_cast<int>(model.ModelVarNames.size());
  model.ModelVarCount = k;
  model.ModelObsCount = table.ObsCount;
  model.ModelTableGeneration = table.Generation;
  // k is 0 only when the statement names no variable, since an unknown first name has returned
  // already.
  if (k == 0 || table.ObsCount == 0) {
    // No case can be estimated; clearing the arrays keeps ESTIMATE from reading the old model's.
    model.ModelObsCount = 0;
    model.ModelData.assign(static_cast<std::size_t>(k), Txlist{});
    model.ModelWeights.clear();
    model.ModelCaseMask.assign(static_cast<std::size_t>(table.ObsCount), false);
    model.ModelFromTable = true;
    SetError(session, 1, "[MODEL] empty data!");
    return;
  }

  // A weight column is used only when its index names an existing variable; otherwise every weight
  // is 1.
  const bool weighted = weighting.WeightingOn && weighting.WeightVar >= 0 && weighting.WeightVar < table.VarCount();
  model.ModelCaseMask.assign(static_cast<std::size_t>(table.ObsCount), false);
  model.ModelData.assign(static_cast<std::size_t>(k), Txlist{});
  model.ModelWeights.clear();
  int infinite_cases = 0;
  // Cases keep table order, so ModelData[j][m] comes from the m-th table row marked true; e.g.
  // rows (Y 1, X missing), (Y inf, X 2), (Y 3, X 4) keep only the third and count one infinite
  // case.
  for (int i = 0; i < table.ObsCount; ++i) {
    CaseCheck check;
    if (weighted) check.Add(table.Data[weighting.WeightVar][i]);
    for (int column : columns) check.Add(table.Data[column][i]);
    if (check.LeftOutForInfinity()) ++infinite_cases;
    const bool complete = check.Complete();
    model.ModelCaseMask[i] = complete;
    if (!complete) continue;
    for (int j = 0; j < k; ++j) model.ModelData[j].push_back(table.Data[columns[j]][i]);
    model.ModelWeights.push_back(weighted ? table.Data[weighting.WeightVar][i] : 1.0);
  }
  model.ModelObsCount = static_cast<int>(model.ModelWeights.size());
  model.ModelFromTable = true;

  WriteSummary(session);
  WriteInfiniteNote(session, infinite_cases);
  if (model.ModelObsCount == 0) {
    WriteOutput(session, "empty data!");
    return;
  }
  FinishCategories(session, 2, "Bad variance!");
}

void RunModel(Session& session, const std::vector<std::string>& words) {
  // The caller's Args are swapped out for words and put back after ModelCommand returns, whichever
  // way it returned.
  std::vector<std::string> kept = std::exchange(session.Args, words);
  ModelCommand(session);
  session.Args = std::move(kept);
}

void ModelFromClipboard(Session& session) {
  session.settings.DecimalSeparator = ',';
  const std::vector<std::string> lines = ClipboardLines(session.Window.ClipboardText());
  // A text that cannot be read leaves the current model as it is.
  if (lines.empty()) {
    SetError(session, 1, "[MODEL] empty data! The clipboard holds no text.");
    return;
  }
  // A spreadsheet copies its cells tab-separated.
  const bool tabs = lines[0].find(';') == std::string::npos && lines[0].find('\t') != std::string::npos;
  const char separator = tabs ? '\t' : ';';
  std::vector<std::string> names = SplitAt(lines[0], separator);
  const int k = static_cast<int>(names.size());
  TVal data(static_cast<std::size_t>(k));
  int infinite_cases = 0;
  for (std::size_t line = 1; line < lines.size(); ++line) {
    const std::vector<std::string> fields = SplitAt(lines[line], separator);
    Txlist values(static_cast<std::size_t>(k), kMissing);
    CaseCheck check;
    for (int j = 0; j < k; ++j) {
      // A short line has no field j: that value is missing and the line is dropped.
      if (static_cast<std::size_t>(j) < fields.size()) {
        std::string field = fields[j];
        // A point and a comma both serve as decimal mark: "3.5" and "3,5" are read alike.
        for (char& c : field)
          if (c == '.') c = ',';
        // A field that does not read as a number becomes missing, which drops the line.
        values[j] = ReadNumber(field, ',').value_or(kMissing);
      }
      check.Add(values[j]);
    }
    if (check.LeftOutForInfinity()) ++infinite_cases;
    if (!check.Complete()) continue;
    for (int j = 0; j < k; ++j) data[j].push_back(values[j]);
  }
  // k == 0 is tested first because data then has no row 0.
  if (k == 0 || data[0].empty()) {
    WriteInfiniteNote(session, infinite_cases);
    SetError(session, 1, "[MODEL] empty data! No line below the clipboard's header has a number for each name in it.");
    return;
  }

  ModelState& model = session.Model;
  // The model state is replaced only here, after at least one complete line has been read.
  model.ModelVarNames = std::move(names);
  model.ModelYLabels.clear();
  model.ModelVarCount = k;
  model.ModelData = std::move(data);
  model.ModelObsCount = static_cast<int>(model.ModelData[0].size());
  model.ModelWeights.assign(static_cast<std::size_t>(model.ModelObsCount), 1.0);
  model.ModelFromTable = false;
  WriteSummary(session);
  WriteInfiniteNote(session, infinite_cases);
  FinishCategories(session, 3,
                   "The dependent variable has fewer than three values. Therefore, it is not possible to work "
                   "with it.");
}
