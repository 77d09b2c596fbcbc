#include "prep/aggr.h"

#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/frequencies.h"
#include "model/moments.h"
#include "prep/table_shape.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

enum class Mode { kNone, kMean, kSum, kLatest };

// An input variable and the output column it feeds in the appended observations.
struct Listed {
  int input;
  int output;
};

struct AggrOptions {
  std::vector<Listed> means, sums, latest;
  int time_var = -1;
};

bool StartsWithUpper(const std::string& word, std::string_view prefix) {
  return AsciiUpper(word).rfind(prefix, 0) == 0;
}

std::string TrimmedFrom(const std::string& word, std::size_t start) {
  return start >= word.size() ? std::string() : std::string(TrimControl(std::string_view(word).substr(start)));
}

// Reads the words after the identifier. False when a /CLATEST time variable is unknown.
bool ParseOptions(Session& session, AggrOptions& options) {
  const std::string& id_name = session.Args[1];
  std::vector<std::string> words(session.Args.begin() + 2, session.Args.end());
  Mode mode = Mode::kNone;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (StartsWithUpper(word, "/MEAN:")) {
      mode = Mode::kMean;
      word = TrimmedFrom(word, 6);
    }
    if (StartsWithUpper(word, "/SUM:")) {
      mode = Mode::kSum;
      word = TrimmedFrom(word, 5);
    }
    if (StartsWithUpper(word, "/CLATEST")) {
      mode = Mode::kLatest;
      // "/CLATEST (t): v" and "/CLATEST(t): v" are read as the one word "/CLATEST(t):v".
      if (i + 1 < words.size() && word.size() < 13) {
        words[i + 1] = word + words[i + 1];
        continue;
      }
      const std::size_t close = word.find(')', 9);
      std::string time_name;
      if (word.size() > 12)
        time_name =
            TrimControl(std::string_view(word).substr(9, close == std::string::npos ? std::string::npos : close - 9));
      options.time_var = FindVariable(session, time_name);
      if (options.time_var < 0) return false;
      word = close == std::string::npos ? std::string() : TrimmedFrom(word, close + 2);
    }
    if (mode == Mode::kNone || word.empty()) continue;
    const int input = FindVariable(session, word);
    if (input < 0) continue;
    if (mode == Mode::kMean) {
      options.means.push_back({input, GetOrCreateVariable(session, "~" + id_name + ".M:" + word, true)});
    } else if (mode == Mode::kSum) {
      options.sums.push_back({input, GetOrCreateVariable(session, "~" + id_name + ".SUM:" + word, true)});
    } else {
      options.latest.push_back({input, GetOrCreateVariable(session, "~" + id_name + ".CLATEST:" + word, true)});
    }
  }
  return true;
}

}  // namespace

void AggrCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 3) return SetError(session, 1, "[AGGR] aggr id_variable /MEAN: variable_list /SUM: variable_list");
  const int id = FindVariable(session, args[1]);
  if (id < 0) return SetError(session, 2, "[AGGR] id variable does not exist");

  AggrOptions options;
  if (!ParseOptions(session, options))
    return SetError(session, 3, "[AGGR] usage is: /CLATEST(time_id_variable): variable_list");
  const int indicator = GetOrCreateVariable(session, "~aggr." + args[1], false);

  DataTable& table = session.Table;
  auto& data = table.Data;
  const int n = table.ObsCount;
  const TTSF groups = DistinctValues(data[id]);

  // Members of each group among the observations that exist now; an appended observation never
  // carries the identifier of a group still to come, so this equals scanning the growing table.
  // Hashing agrees with DistinctValues here: 0 and -0 are one key, as they compare equal.
  std::unordered_map<double, std::size_t> group_of;
  for (std::size_t g = 0; g < groups.size(); ++g) group_of.emplace(groups[g].Value, g);
  // The members of group g, ascending, are member_rows[first_member[g] .. first_member[g + 1]):
  // two arrays in place of a list per group, which cost an allocation each.
  std::vector<std::size_t> group_at(static_cast<std::size_t>(n), groups.size());
  std::vector<std::size_t> first_member(groups.size() + 1, 0);
  for (int i = 0; i < n; ++i) {
    const double value = data[id][i];
    if (std::isnan(value)) continue;
    group_at[i] = group_of.at(value);
    ++first_member[group_at[i] + 1];
  }
  for (std::size_t g = 0; g < groups.size(); ++g) first_member[g + 1] += first_member[g];
  std::vector<int> member_rows(first_member.back());
  {
    std::vector<std::size_t> next = first_member;
    for (int i = 0; i < n; ++i)
      if (group_at[i] < groups.size()) member_rows[next[group_at[i]]++] = i;
  }

  const bool weighted = WeightVariableByName(session) >= 0;
  const Txlist weights = CurrentWeights(session);

  AddObservations(session, static_cast<int>(groups.size()));
  Txlist values, value_weights;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::span<const int> rows(member_rows.data() + first_member[g], first_member[g + 1] - first_member[g]);
    const std::size_t row = static_cast<std::size_t>(n) + g;
    data[id][row] = groups[g].Value;
    data[indicator][row] = 1.0;

    for (const Listed& listed : options.means) {
      values.clear();
      value_weights.clear();
      for (const int i : rows) {
        values.push_back(data[listed.input][i]);
        if (weighted) value_weights.push_back(weights[i]);
      }
      data[listed.output][row] = WeightedMean(values, value_weights);
    }
    for (const Listed& listed : options.sums) {
      values.clear();
      for (const int i : rows) values.push_back(data[listed.input][i]);
      data[listed.output][row] = WeightedSum(values, {});
    }
    if (options.time_var < 0) continue;

    // The latest complete observation: the largest time wins, the first one on ties, and a
    // missing time never wins.
    int latest = -1;
    for (const int i : rows) {
      bool complete = true;
      for (const Listed& listed : options.latest) complete = complete && !std::isnan(data[listed.input][i]);
      const double time = data[options.time_var][i];
      if (!complete || std::isnan(time)) continue;
      if (latest < 0 || time > data[options.time_var][latest]) latest = i;
    }
    for (const Listed& listed : options.latest)
      data[listed.output][row] = latest < 0 ? kMissing : data[listed.input][latest];
    data[options.time_var][row] = latest < 0 ? kMissing : data[options.time_var][latest];
  }
}
