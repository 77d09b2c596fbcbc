/*
 * Turns a variable and its weights into a bar-chart spec and shows it. HistogramPlot keeps the
 * finite values with positive weight, bins them and makes one blue bar series. DrawHistogram shows
 * that spec, or returns false when nothing was left to plot.
 */
#include "plots/histoplot.h"

#include <cmath>

#include "model/weight_rule.h"
#include "plots/histogram_bins.h"
#include "plots/plot_colors.h"
#include "prep/weighting.h"
#include "session/session.h"
#include "workspace/registry.h"

std::optional<PlotSpec> HistogramPlot(const Txlist& x, const Txlist& w, const std::string& x_title,
                                      const std::string& y_title) {
  const bool weighted = WeightsApply(x, w);
  Txlist values, weights;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double weight = WeightAt(w, weighted, i);
    // A missing weight fails the comparison too.
    if (std::isfinite(x[i]) && weight > 0.0) {
      values.push_back(x[i]);
      weights.push_back(weight);
    }
  }
  // BinTotals needs a value, so a variable with no usable row stops here.
  if (values.empty()) return std::nullopt;

  // Bars sit at the lower bin edges: with min 2 and width 0.5, bars stand at 2, 2.5, 3 and so on.
  const HistogramBins bins = BinTotals(values, weights);
  PlotSeries bars;
  bars.kind = PlotSeries::Kind::Bars;
  bars.color = kPlotBlue;
  bars.bar_width = 0.9;
  // Each bar stands at the lower edge of its bin; its height is the bin's summed weight.
  for (std::size_t j = 0; j < bins.totals.size(); ++j)
    bars.points.emplace_back(bins.min + static_cast<double>(j) * bins.width, bins.totals[j]);

  PlotSpec spec;
  spec.title = kPlotCaption;
  spec.x_title = x_title;
  spec.y_title = y_title;
  spec.series.push_back(std::move(bars));
  return spec;
}

bool DrawHistogram(WindowServices& window, const Txlist& x, const Txlist& w, const std::string& x_title,
                   const std::string& y_title) {
  const std::optional<PlotSpec> spec = HistogramPlot(x, w, x_title, y_title);
  if (!spec) return false;
  window.ShowPlot(*spec);
  return true;
}

void HistoplotCommand(Session& session) {
  // Args[0] is the command word and Args[1] the variable name.
  if (session.Args.size() < 2) {
    SetError(session, 1, "[HISTOPLOT] histoplot variable");
    return;
  }
  const int v = FindVariable(session, session.Args[1]);
  if (v == -1) {
    SetError(session, 2, "[HISTOPLOT] The variable does not exist!");
    return;
  }
  // When no row is usable, no plot opens and no error is set.
  DrawHistogram(session.Window, CopyList(session.Table.Data[v]), CurrentWeights(session), session.Args[1], "density");
}
