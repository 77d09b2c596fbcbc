#include "prep/weighting.h"

#include "console/session.h"
#include "workspace/registry.h"

void SwitchWeightingOff(Session& session) {
  session.Weighting = WeightingState{};
  session.Window.SetWeightingIndicator({});
}

void RefreshWeighting(Session& session) {
  const int index = FindVariable(session, session.Weighting.WeightVarName);
  if (index == -1) {
    SwitchWeightingOff(session);
    return;
  }
  session.Weighting.WeightVar = index;
}
