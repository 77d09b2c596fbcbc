/*
 * BiasCorrectedInterval shifts percentile levels by z0. An estimate at the draws' median gives z0
 * = 0, so the levels are NormalCdf(-1.96) and NormalCdf(1.96).
 */
#include "model/bootstrap_interval.h"

#include "model/normal_tables.h"
#include "model/order_statistics.h"
#include "session/session.h"

PercentileBounds BiasCorrectedInterval(const Session& session, const Txlist& draws, double estimate) {
  const double z0 = NormalQuantile(session, EmpiricalCdf(session, draws, estimate));
  return {Quantile(session, draws, NormalCdf(session, 2.0 * z0 - 1.96)),
          Quantile(session, draws, NormalCdf(session, 2.0 * z0 + 1.96))};
}
