/*
 * Builds the banner and puts a session into its starting state: a fresh output document, a
 * reseeded generator, cleared model and estimates, weighting off, default settings and no loop.
 */
#include "console/startup.h"

#include <cfenv>

#include "prep/weighting.h"
#include "session/random.h"
#include "session/session.h"

std::string Banner() {
  return "<br><font color=\"red\"><b>Tavex<br>Version: 10.0.0." + std::to_string(kBuildNumber) +
         "</b></font><br><font color=\"gray\">"
         "Tavex, a statistics workbench for ordinal regression. Free for research and teaching."
         "<br>Persistent identifier: tavex-10.0.0"
         "<br><hr></font><br>";
}

void StartSession(Session& session, std::uint32_t clock_seed, const std::function<void(Session&)>& update_check) {
  session.OutputHTML = Banner();
  session.Window.OutputReplaced(session.OutputHTML);

  session.Model = ModelState{};
  // The generator is seeded from the clock first, so FreshSeed draws from it; the seed then
  // applied is one drawn from the clock seed.
  session.Rng.seed(clock_seed);
  ApplySeed(session, FreshSeed(session));

  session.Eds.Clear();
  SwitchWeightingOff(session);
  RestoreDefaultSettings(session);
  session.SkipBootstrap = false;
  session.Teds.Clear();

  // Runs after RestoreDefaultSettings, so the defaults cannot undo what the check sets.
  if (update_check) update_check(session);

  // Invalid arithmetic gives NaN or an infinity, never a trap: missing values rely on it.
  fedisableexcept(FE_ALL_EXCEPT);

  session.Stats.UseStatistics = false;
  session.LoopState.Active = false;
  session.LoopState.Recording = false;
  session.LoopState.Ended = false;
  session.Window.SetLoopLabel(false, "looping:");
}
