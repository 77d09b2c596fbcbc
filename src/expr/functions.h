#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct Session;

// The sixteen functions of the expression language.
enum class FunctionId {
  Unknown,
  Is,
  Mean,
  Quantile,
  Recode,
  Missing,
  I,
  Shuffle,
  Abs,
  Pow,
  Sgn,
  Random,
  Est,
  Ln,
  Exp,
  Idfn,
  Obs
};

// Case-insensitive; Unknown for any other name.
FunctionId FindFunction(std::string_view name);

// The argument pieces of one call as a function sees them. The text evaluator backs them with
// the argument text; the compiled form of an expression with its parsed pieces.
class FunctionPieces {
 public:
  virtual ~FunctionPieces() = default;
  // The argument text is empty or the single character ".".
  virtual bool Empty() const = 0;
  // At least 1: an empty argument text is one empty piece.
  virtual int Count() const = 0;
  // Piece i as an expression at the current observation, or at another one (OBS).
  virtual double Value(int i) = 0;
  virtual double ValueAt(int i, int obs) = 0;
  // Piece i as text (a name, an operator, a reference); nothing when it is not known as text.
  virtual std::optional<std::string_view> Text(int i) const = 0;
};

// Results of the whole-variable functions (MEAN, QUANTILE, OBS) kept during one compute. A
// result is reused only while nothing it reads can have changed: compute leaves it disabled
// when the expression may write to the table, and no result that reads the target (or the
// weighting variable, if that is the target) is kept.
struct WholeVariableCache {
  bool enabled = false;
  int target = -1;
  std::unordered_map<std::string, double> results;
};

// The value of one call at observation `obs`; missing for an unknown function.
double CallFunction(Session& session, FunctionId function, FunctionPieces& pieces, int obs, WholeVariableCache* cache);
