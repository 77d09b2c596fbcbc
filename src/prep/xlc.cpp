#include "prep/xlc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "model/moments.h"
#include "platform/event_pacer.h"
#include "platform/system_memory.h"
#include "prep/weight_list.h"
#include "session/number_text.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

// Manhattan distance of two cases, summed over the inputs in order, so that recomputing a
// distance gives the same double every time.
double Distance(const double* a, const double* b, std::size_t inputs) {
  double sum = 0.0;
  for (std::size_t j = 0; j < inputs; ++j) sum += std::fabs(a[j] - b[j]);
  return sum;
}

// The unassigned case with the smallest score; the first one on ties.
std::size_t DensestUnassigned(const std::vector<double>& score, const std::vector<int>& label) {
  std::size_t best = score.size();
  for (std::size_t a = 0; a < score.size(); ++a)
    if (label[a] == 0 && (best == score.size() || score[a] < score[best])) best = a;
  return best;
}

}  // namespace

double SelectQuantile(Txlist& values, double p) {
  if (std::isnan(p)) return kMissing;
  const std::size_t n = values.size();
  const double np = static_cast<double>(n) * p;
  // Positions (1-based) of Quantile's rule: floor(n*p + 1), and n*p itself when it is whole.
  const double upper = std::floor(np + 1.0);
  const bool has_upper = upper >= 1.0 && upper <= static_cast<double>(n);
  const bool has_lower = np == std::floor(np) && np >= 1.0 && np <= static_cast<double>(n);
  if (!has_upper && !has_lower) return kMissing;

  const auto first = static_cast<std::size_t>(has_lower ? np : upper) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first), values.end());
  const double low = values[first];
  if (!(has_lower && has_upper)) return low;
  // Everything after the selected slot is not smaller; its minimum is the next order statistic.
  const double high = *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(first) + 1, values.end());
  return (low + high) / 2.0;
}

std::size_t DensityClassesBytes(std::size_t n, std::size_t inputs) {
  const std::size_t pairs = n < 2 ? 0 : n * (n - 1) / 2;
  return (pairs + n * (inputs + 2)) * sizeof(double) + n * sizeof(int);
}

std::vector<int> DensityClasses(const std::vector<double>& z, std::size_t inputs, double q,
                                const std::function<void()>& between_rows) {
  const std::size_t n = inputs == 0 ? 0 : z.size() / inputs;
  auto at = [&](std::size_t a) { return z.data() + a * inputs; };

  // Radius: the q-quantile of the distances of distinct pairs; the list is dropped afterwards
  // and distances are recomputed where needed, so no n x n matrix is ever held.
  double radius = kMissing;
  double max_distance = 0.0;
  {
    Txlist pairs;
    pairs.reserve(n < 2 ? 0 : n * (n - 1) / 2);
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = a + 1; b < n; ++b) pairs.push_back(Distance(at(a), at(b), inputs));
      between_rows();
    }
    for (const double d : pairs) max_distance = std::max(max_distance, d);
    radius = SelectQuantile(pairs, q);
  }
  auto contribution = [&](double d) { return d <= radius ? d : max_distance; };

  // Density score: the sum over all cases b, in order, of the distance within the radius, else
  // the largest distance. Each pair is measured once and added to both cases; the terms still
  // reach every sum in the order of b.
  std::vector<double> score(n, 0.0);
  for (std::size_t a = 0; a < n; ++a) {
    score[a] += contribution(0.0);
    double own = score[a];
    for (std::size_t b = a + 1; b < n; ++b) {
      const double term = contribution(Distance(at(a), at(b), inputs));
      own += term;
      score[b] += term;
    }
    score[a] = own;
    between_rows();
  }

  // Centres in order of density; each opens a class of the unassigned cases within the radius.
  std::vector<int> label(n, 0);
  std::vector<std::size_t> centres;
  std::size_t unassigned = n;
  auto assign = [&](std::size_t centre, int number) {
    std::size_t joined = 0;
    for (std::size_t b = 0; b < n; ++b) {
      if (label[b] != 0 || !(Distance(at(centre), at(b), inputs) <= radius)) continue;
      label[b] = number;
      ++joined;
    }
    unassigned -= joined;
    between_rows();
    return joined;
  };
  if (n > 0) {
    const std::size_t first = DensestUnassigned(score, label);
    centres.push_back(first);
    assign(first, 1);
    while (unassigned > 2) {
      const std::size_t next = DensestUnassigned(score, label);
      if (assign(next, static_cast<int>(centres.size()) + 1) == 0) break;
      centres.push_back(next);
    }
  }

  // Final assignment: the nearest centre within the radius; the earlier centre wins ties.
  std::vector<int> result(n, 0);
  for (std::size_t a = 0; a < n; ++a) {
    double nearest = 0.0;
    for (std::size_t k = 0; k < centres.size(); ++k) {
      const double d = Distance(at(centres[k]), at(a), inputs);
      if (!(d <= radius) || (result[a] != 0 && !(d < nearest))) continue;
      result[a] = static_cast<int>(k) + 1;
      nearest = d;
    }
  }
  return result;
}

void XlcCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 3) return SetError(session, 1, "[XLC] xlc output_variable_stub input_variable_list /Q:");
  double q = 0.5;
  std::vector<int> inputs;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (AsciiUpper(word.substr(0, 3)) == "/Q:") {
      const auto number = ReadNumber(TrimControl(std::string_view(word).substr(3)), session.settings.DecimalSeparator);
      q = number && !std::isnan(*number) ? std::clamp(*number, 0.0, 1.0) : 0.5;
    } else if (const int v = FindVariable(session, word); v >= 0) {
      inputs.push_back(v);
    }
  }
  if (inputs.empty()) return SetError(session, 2, "[XLC] invalid input_variable_list");

  const auto& data = session.Table.Data;
  const int obs = session.Table.ObsCount;
  const int weight_var = WeightVariableByName(session);
  std::vector<int> kept;
  Txlist weights;
  for (int i = 0; i < obs; ++i) {
    const double weight = weight_var >= 0 ? data[weight_var][i] : 1.0;
    bool complete = !std::isnan(weight);
    for (const int v : inputs) complete = complete && !std::isnan(data[v][i]);
    if (!complete) continue;
    kept.push_back(i);
    weights.push_back(weight);
  }
  const std::size_t n = kept.size();
  if (n == 0) return SetError(session, 3, "[XLC] I could not find sufficient density!");
  if (static_cast<double>(DensityClassesBytes(n, inputs.size())) > PhysicalMemoryBytes())
    return SetError(session, 4, "[XLC] too many complete cases (" + std::to_string(n) + ") for the available memory!");

  // Standardise over the kept cases. An input without spread (or with too little weight for a
  // standard deviation) cannot tell cases apart and is left out of the distances.
  const std::size_t d = inputs.size();
  std::vector<double> z(n * d, 0.0);
  Txlist column(n);
  for (std::size_t j = 0; j < d; ++j) {
    for (std::size_t a = 0; a < n; ++a) column[a] = data[inputs[j]][kept[a]];
    const double mean = WeightedMean(column, weights);
    const double sd = WeightedSD(column, weights);
    if (!(sd > 0.0) || !std::isfinite(sd)) continue;
    for (std::size_t a = 0; a < n; ++a) z[a * d + j] = (column[a] - mean) / sd;
  }
  EventPacer events(session.Window);
  const std::vector<int> label = DensityClasses(z, d, q, [&events] { events.Tick(); });

  int class_count = 0;
  for (const int k : label) class_count = std::max(class_count, k);
  std::vector<double> class_weight(static_cast<std::size_t>(class_count) + 1, 0.0);
  double total = 0.0;
  for (std::size_t a = 0; a < n; ++a) {
    if (label[a] == 0) continue;
    class_weight[label[a]] += weights[a];
    total += weights[a];
  }

  const std::string& stub = args[1];
  try {
    const int stub_var = GetOrCreateVariable(session, stub, true);
    for (const int i : kept) session.Table.Data[stub_var][i] = 0.0;
    for (int k = 1; k <= class_count; ++k) {
      if (!(class_weight[k] / total >= 0.05)) continue;
      const int dummy = GetOrCreateVariable(session, stub + "." + std::to_string(k), true);
      auto& table = session.Table.Data;
      for (std::size_t a = 0; a < n; ++a) {
        const bool member = label[a] == k;
        table[dummy][kept[a]] = member ? 1.0 : 0.0;
        if (member) table[stub_var][kept[a]] = k;
      }
    }
  } catch (const std::exception&) {
    return SetError(session, 3, "[XLC] invalid output_variable");
  }
}
