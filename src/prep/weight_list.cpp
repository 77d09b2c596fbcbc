#include "prep/weight_list.h"

#include "console/session.h"
#include "workspace/registry.h"

int WeightVariableByName(const Session& session) {
  if (!session.Weighting.WeightingOn) return -1;
  return FindVariable(session, session.Weighting.WeightVarName);
}

Txlist WeightListByName(const Session& session) {
  const int w = WeightVariableByName(session);
  return w < 0 ? Txlist{} : CopyList(session.Table.Data[w]);
}
