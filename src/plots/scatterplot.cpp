/*
 * Runs the scatterplot command. It looks up the two variables named after the command word and
 * builds a PlotSpec with one point series that pairs their values observation by observation. When
 * four numbers follow the names, it adds a second series, a two-point line from (x1, y1) to (x2,
 * y2). It then hands the spec to the session's window. Too few words gives error 1 and an unknown
 * variable gives error 2, and in both cases nothing is drawn.
 */
#include "plots/scatterplot.h"

#include <array>
#include <optional>

#include "platform/plot_spec.h"
#include "plots/plot_colors.h"
#include "session/number_text.h"
#include "session/session.h"
#include "workspace/registry.h"

namespace {

// x1 y1 x2 y2, only when all four words after the two variables read as numbers.
std::optional<std::array<double, 4>> SegmentNumbers(const Session& session) {
  const auto& args = session.Args;
  // Seven words are the command, two variables and four coordinates; with fewer there is simply no
  // segment, not an error, and words past the seventh are ignored.
  if (args.size() < 7) return std::nullopt;
  std::array<double, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto number = ReadNumber(args[3 + i], session.settings.DecimalSeparator);
    // One unreadable word drops the whole segment, while the points are still plotted.
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return numbers;
}

}  // namespace

void ScatterplotCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 3) {
    SetError(session, 1, "[SCATTERPLOT] scatterplot x_variable y_variable {x1 y1 x2 y2}");
    return;
  }
  const int x = FindVariable(session, args[1]);
  const int y = FindVariable(session, args[2]);
  if (x == -1 || y == -1) {
    SetError(session, 2, "[SCATTERPLOT]");
    return;
  }
  const auto segment = SegmentNumbers(session);

  PlotSpec spec;
  spec.title = kPlotCaption;
  spec.x_title = args[1];
  spec.y_title = args[2];

  PlotSeries points;
  points.kind = PlotSeries::Kind::Points;
  points.color = kPlotBlue;
  points.outline_color = kPlotOrange;
  const DataTable& table = session.Table;
  // Missing values are passed on; the window leaves such points out, the JSON writes null.
  for (int i = 0; i < table.ObsCount; ++i) points.points.emplace_back(table.Data[x][i], table.Data[y][i]);
  spec.series.push_back(std::move(points));

  if (segment) {
    PlotSeries line;
    line.kind = PlotSeries::Kind::Line;
    line.color = kPlotRed;
    line.line_width = 4.0;
    line.points = {{(*segment)[0], (*segment)[1]}, {(*segment)[2], (*segment)[3]}};
    spec.series.push_back(std::move(line));
  }
  session.Window.ShowPlot(spec);
}
