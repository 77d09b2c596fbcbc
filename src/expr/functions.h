#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct Session;
class FunctionPieces;
struct WholeVariableCache;

// How a function reads one piece of its argument text.
enum class PieceUse {
  Ignored,
  Value,     // evaluated as an expression
  Name,      // a variable or a stored coefficient, taken as text: it cannot be computed
  Operator,  // a comparison operator, taken as text
};

// Uses of the pieces by position; pieces past the fourth are never read.
using PieceUses = std::array<PieceUse, 4>;

// One function of the expression language. The row is all that the text evaluator and the
// parse-once compiler know of a function: its name, which pieces are values and which are
// names, and what it computes.
struct ExpressionFunction {
  std::string_view name;  // upper case
  PieceUses pieces;
  // When two or more pieces are read differently from one (OBS: a name, or two values).
  std::optional<PieceUses> pieces_of_several = std::nullopt;
  // Writes to the data table, so that nothing read from the table may be kept between
  // observations while it can be called.
  bool writes_table = false;
  double (*compute)(Session& session, FunctionPieces& pieces, int obs, WholeVariableCache* cache) = nullptr;

  constexpr PieceUse Reads(int i, int count) const {
    const PieceUses& uses = count >= 2 && pieces_of_several ? *pieces_of_several : pieces;
    return i >= 0 && static_cast<std::size_t>(i) < uses.size() ? uses[static_cast<std::size_t>(i)] : PieceUse::Ignored;
  }
};

// Case-insensitive; for any other name a row that reads nothing and computes a missing value.
const ExpressionFunction& FindFunction(std::string_view name);

// Whether an expression text may call a function that writes to the data table.
bool MayWriteTable(std::string_view text);

// The argument pieces of one call as its function sees them. The text evaluator backs them with
// the argument text; the compiled form of an expression with its parsed pieces.
class FunctionPieces {
 public:
  FunctionPieces(const ExpressionFunction& function, int obs) : function_(function), obs_(obs) {}
  virtual ~FunctionPieces() = default;
  // The argument text is empty or the single character ".".
  virtual bool Empty() const = 0;
  // At least 1: an empty argument text is one empty piece.
  virtual int Count() const = 0;
  // Piece i as an expression at the current observation, or at another one (OBS); missing when
  // the function's row does not read piece i as a value.
  double Value(int i) { return ValueAt(i, obs_); }
  double ValueAt(int i, int obs) {
    if (i >= Count() || function_.Reads(i, Count()) != PieceUse::Value) return std::nan("");
    return Evaluate(i, obs);
  }
  // Piece i as text (a name, an operator, a reference); nothing when it is not known as text.
  virtual std::optional<std::string_view> Text(int i) const = 0;

 private:
  virtual double Evaluate(int i, int obs) = 0;

  const ExpressionFunction& function_;
  int obs_;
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
