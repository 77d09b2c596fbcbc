/*
 * Looks the weighting variable up by its stored name on every call, not through the cached
 * WeightVar index.
 */
#include "prep/weight_list.h"

#include "session/session.h"
#include "workspace/registry.h"

int WeightVariableByName(const Session& session) {
  if (!session.Weighting.WeightingOn) return -1;
  return FindVariable(session, session.Weighting.WeightVarName);
}
