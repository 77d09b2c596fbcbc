#include "console/keyword_table.h"

#include "console/output.h"
#include "console/settings_commands.h"
#include "model/normal_tables.h"

namespace {

constexpr Keyword kKeywords[] = {
    {"print", PrintCommand},
    {"reset", ResetCommand},
    {"output", OutputCommand},
    {"clrscr", Clrscr},
    {"$seed", SeedCommand},
    {"$norep", NorepCommand},
    {"$bbc", BbcCommand},
    {"$decsep", DecsepCommand},
    {"$replnum", ReplnumCommand},
    {"$idfnprec", IdfnprecCommand},
};

}  // namespace

std::span<const Keyword> Keywords() { return kKeywords; }

CommandHandler FindCommand(std::string_view word) {
  for (const auto& keyword : kKeywords)
    if (keyword.word == word) return keyword.handler;
  return nullptr;
}
