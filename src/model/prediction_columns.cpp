/*
 * Connects the fit stage to the session's data table. ModelRowsInTable checks whether the model's
 * cases still line up with the table's rows. ReadCaseRows points at predictor columns, either the
 * table's or the model's stored data. OpenPredictionColumns creates the residual and prediction
 * variables, and WritePredictionColumns fills them after the fit.
 */
#include "model/prediction_columns.h"

#include <cmath>

#include "session/session.h"
#include "workspace/registry.h"

bool ModelRowsInTable(const Session& session) {
  const ModelState& model = session.Model;
  if (!model.ModelFromTable || model.ModelTableGeneration != session.Table.Generation ||
      model.ModelCaseMask.size() != static_cast<std::size_t>(session.Table.ObsCount))
    return false;
  // Index 0 of the model's variable names is the response, so only the predictors, from index 1
  // on, must still be found in the table.
  for (int j = 1; j < model.ModelVarCount; ++j)
    if (FindVariable(session, model.ModelVarNames[j]) == -1) return false;
  return true;
}

CaseRows ReadCaseRows(const Session& session, bool in_table) {
  const ModelState& model = session.Model;
  CaseRows rows;
  rows.Count = in_table ? session.Table.ObsCount : model.ModelObsCount;
  if (in_table) rows.ModelCases = &model.ModelCaseMask;
  for (int j = 1; j < model.ModelVarCount; ++j)
    rows.Predictors.push_back(in_table ? &session.Table.Data[FindVariable(session, model.ModelVarNames[j])]
                                       : &model.ModelData[j]);
  return rows;
}

PredictionColumns OpenPredictionColumns(Session& session, const EstimateOptions& options) {
  PredictionColumns columns;
  if (options.Residuals)
    columns.Residuals =
        GetOrCreateVariable(session, options.ResidualName.empty() ? "~res" : options.ResidualName, true);
  if (options.Predictions)
    columns.Predictions = GetOrCreateVariable(
        session, options.PredictionName.empty() ? "^" + session.Model.ModelVarNames[0] : options.PredictionName, true);
  return columns;
}

void WritePredictionColumns(Session& session, const PredictionColumns& columns, const Txlist& residuals,
                            const Txlist& predictions) {
  TVal& data = session.Table.Data;
  if (columns.Residuals != -1) data[columns.Residuals] = residuals;
  if (columns.Predictions != -1)
    for (std::size_t t = 0; t < predictions.size(); ++t)
      if (!std::isnan(predictions[t])) data[columns.Predictions][t] = predictions[t];
}
