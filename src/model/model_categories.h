#pragma once

#include "session/types.h"

struct Session;

// The frequency chain on a row of the model data (model rows hold complete cases only).

// Distinct values of ModelData[row] in order of first occurrence, counts 0.
TTSF DistinctModelValues(const Session& session, int row);

// The list's values in its order; count = sum of ModelWeights over the cases equal to the value.
TTSF ModelFrequencies(const Session& session, const TTSF& list, int row);

// Distinct values of ModelData[row] ascending, with their weighted frequencies.
TTSF ModelCategories(const Session& session, int row);
