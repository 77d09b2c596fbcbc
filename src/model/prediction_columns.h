#pragma once

#include "model/estimate_options.h"
#include "model/prediction_fit.h"

struct Session;

// Where the fit stage meets the data table.

// Whether the model's cases are rows of the data table: the model was built from the table, the
// table still has the rows it had then (no command has replaced, reordered, dropped or added one)
// and every predictor is still there.
bool ModelRowsInTable(const Session& session);

// The rows the fit stage classifies: the data table's when `in_table`, else the model's own cases.
// The pointers stay valid while the table keeps its columns.
CaseRows ReadCaseRows(const Session& session, bool in_table);

struct PredictionColumns {
  int Residuals = -1, Predictions = -1;  // data-table columns, -1 when not asked for
};

// Creates the variables named by /RES: and /PRED: (defaults "~res" and "^" + Y), or empties them
// when they exist. This comes before the predictors are read, so a predictor reused as one of them
// is read empty.
PredictionColumns OpenPredictionColumns(Session& session, const EstimateOptions& options);

// Residuals, then predictions: a row without a prediction keeps what it has, which is a missing
// value unless both name the same variable.
void WritePredictionColumns(Session& session, const PredictionColumns& columns, const Txlist& residuals,
                            const Txlist& predictions);
