/*
 * Holds the fixed table from lower-case command words to their handlers. FindCommand searches it
 * by exact comparison, and IsKnownCommand lower-cases first so it answers as the dispatcher does.
 * Keywords exposes the same table for listing.
 */
#include "console/keyword_table.h"

#include "analysis/correlation_matrix.h"
#include "analysis/effect_decomposition.h"
#include "analysis/freq.h"
#include "analysis/multiple_models.h"
#include "analysis/residual_term_test.h"
#include "analysis/single_predictor_models.h"
#include "analysis/statistics_aggregate.h"
#include "analysis/statistics_compose.h"
#include "analysis/statistics_estimates.h"
#include "analysis/teds.h"
#include "console/help_command.h"
#include "console/loop.h"
#include "console/output_command.h"
#include "console/settings_commands.h"
#include "console/web_links.h"
#include "expr/compute.h"
#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "model/normal_tables.h"
#include "plots/histoplot.h"
#include "plots/scatterplot.h"
#include "prep/aggr.h"
#include "prep/expand.h"
#include "prep/impute.h"
#include "prep/label.h"
#include "prep/mndev.h"
#include "prep/ocats.h"
#include "prep/scale.h"
#include "prep/selection_commands.h"
#include "prep/setca.h"
#include "prep/weighting.h"
#include "prep/xlc.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/word_rules.h"
#include "workspace/export_command.h"
#include "workspace/import_command.h"

namespace {

// The lookup scans this table in order and returns the first match, so a word listed twice would
// only ever reach its first handler. Words must be stored in lower case, because the comparison
// does not fold case. "teds" and "teds>" share one handler, and the settings commands are the
// words that start with "$".
constexpr Keyword kKeywords[] = {
    {"compute", ComputeCommand},
    {"print", PrintCommand},
    {"reset", ResetCommand},
    {"home", HomeCommand},
    {"output", OutputCommand},
    {"clrscr", Clrscr},
    {"loop", LoopCommand},
    {"update", UpdateCommand},
    {"help", HelpCommand},
    {"$seed", SeedCommand},
    {"$norep", NorepCommand},
    {"$bbc", BbcCommand},
    {"$decsep", DecsepCommand},
    {"$replnum", ReplnumCommand},
    {"$idfnprec", IdfnprecCommand},
    {"$cdfprec", CdfprecCommand},
    {"$digits", DigitsCommand},
    {"weightby", WeightbyCommand},
    {"wnorm", WnormCommand},
    {"import", ImportCommand},
    {"export", ExportCommand},
    {"cdrop", CdropCommand},
    {"vdrop", VdropCommand},
    {"cadd", CaddCommand},
    {"expand", ExpandCommand},
    {"label", LabelCommand},
    {"xlc", XlcCommand},
    {"mndev", MndevCommand},
    {"ocats", OcatsCommand},
    {"aggr", AggrCommand},
    {"setca", SetcaCommand},
    {"scale", ScaleCommand},
    {"impute", ImputeCommand},
    {"freq", FreqCommand},
    {"scatterplot", ScatterplotCommand},
    {"histoplot", HistoplotCommand},
    {"model", ModelCommand},
    {"estimate", EstimateCommand},
    {"coma", ComaCommand},
    {"mmod", MmodCommand},
    {"xmod", XmodCommand},
    {"eds", EdsCommand},
    {"teds", TedsCommand},
    {"teds>", TedsCommand},
    {"rmt", RmtCommand},
    {"stag", StagCommand},
    {"staco", StacoCommand},
    {"stes", StesCommand},
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole program.
std::span<const Keyword> Keywords() { return kKeywords; }

// The comparison is exact: "Help" finds nothing while "help" finds HelpCommand, so callers must
// lower-case first, as IsKnownCommand and the dispatcher do.
CommandHandler FindCommand(std::string_view word) {
  for (const auto& keyword : kKeywords)
    if (keyword.word == word) return keyword.handler;
  return nullptr;
}

// "HELP" is lower-cased to "help", which the table holds, so it counts as known.
bool IsKnownCommand(std::string_view word) { return FindCommand(AsciiLower(word)) != nullptr; }
