/*
 * Compiles an expression text once into a tree of nodes plus an ordered list of function calls,
 * then evaluates that tree at each observation. Compiler follows the text evaluator's steps: calls
 * are replaced innermost first, then groups, then the text is split at + and - before * and /.
 * Where the text evaluator would write a value's text, Compiler writes a slot symbol instead.
 * Evaluate first runs each call in compile order and stores its rounded result in the program's
 * slots, then walks the tree from the root, where Value nodes read those slots. Compilation
 * returns nothing wherever the reading could depend on values.
 */
#include "expr/compiled_expression.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "expr/expression_rules.h"
#include "expr/functions.h"
#include "expr/value_text.h"
#include "session/number_text.h"
#include "session/session.h"
#include "workspace/registry.h"

namespace {

// A text as symbols: characters 0..255, and kSlot + n for the value of node n written in place
// of a call or a group (the text evaluator writes the value's text there).
using Symbols = std::vector<int>;
// Symbols from 256 up are slots, so none can be taken for a character; kSlot + 4 stands for node
// 4.
constexpr int kSlot = 256;

// Deeper trees are left to the text evaluator, which needs no recursion for them.
constexpr int kMaxHeight = 150;

bool IsSlot(int c) { return c >= kSlot; }

// Constant holds a number read at compile time, and Variable a column found at compile time. Value
// holds a call's result slot, and Fold a left-to-right chain of children joined by operators.
// height is the depth of the subtree, 1 for a leaf.
struct Node {
  enum class Kind { Constant, Variable, Value, Fold };
  Kind kind = Kind::Constant;
  double value = 0.0;  // Constant: already rounded
  int index = -1;      // Variable: column or -1; Value: the call's result slot
  std::vector<int> children;
  std::vector<char> operators;  // operators[k] stands before children[k + 1]
  int height = 1;
};

// One function call: its pieces split at ';', the node of each piece read as a value, the text of
// each piece that holds no slot, and the slot that receives the result.
struct Call {
  const ExpressionFunction* function = nullptr;
  bool empty = false;
  int piece_count = 1;
  std::vector<int> piece_nodes;                   // -1 where the piece is not used as an expression
  std::vector<std::optional<std::string>> texts;  // the piece as text, where it holds no value
  int slot = 0;
};

// Gives the symbols back as characters, or nothing when any of them is a slot, that is, when a
// call or group result sits in the piece.
std::optional<std::string> AsText(const Symbols& symbols) {
  std::string text;
  text.reserve(symbols.size());
  for (int c : symbols) {
    if (IsSlot(c)) return std::nullopt;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace

// slots has one entry per call and is written by Evaluate before the tree is read; root indexes
// the top node in nodes.
struct CompiledExpression::Program {
  std::vector<Node> nodes;
  std::vector<Call> calls;  // in the order the text evaluator runs them
  std::vector<double> slots;
  int root = -1;
};

namespace {

using Program = CompiledExpression::Program;

class Compiler {
 public:
  Compiler(const Session& session, Program& program)
      : session_(session), program_(program), separator_(session.settings.DecimalSeparator) {}

  // Steps of EvaluateExpression on a text: -1 when the result could not be followed.
  int Expression(Symbols text, bool with_calls) {
    const DepthGuard guard(depth_);
    if (depth_ > kMaxHeight) return -1;
    // As in EvaluateValue, the empty text reads as "." and a leading minus gets a 0 before it, so
    // "-x" becomes "0-x".
    if (text.empty()) text = {'.'};
    if (text.front() == '-') text.insert(text.begin(), '0');
    // Calls are replaced only at the top level. By the time an outer call completes, its inner
    // calls are already slots, so its pieces are compiled with with_calls false.
    if (with_calls && !ReplaceCalls(text)) return -1;
    if (!ReplaceGroups(text)) return -1;
    return Split(text);
  }

 private:
  // Appends a node and returns its index. Children are added before their parent, so a parent's
  // index is larger than its children's.
  int Add(Node node) {
    program_.nodes.push_back(std::move(node));
    return static_cast<int>(program_.nodes.size()) - 1;
  }

  bool ReplaceCalls(Symbols& text) {
    return ReplaceInnermostCalls(text, [&](Symbols& work, std::size_t dollar, std::size_t open) {
      const auto name =
          AsText(Symbols(work.begin() + static_cast<long>(dollar) + 1, work.begin() + static_cast<long>(open)));
      // A name that holds a slot would use a call's result as a name, which only the text
      // evaluator can follow.
      if (!name) return false;
      const int node = AddCall(*name, Symbols(work.begin() + static_cast<long>(open) + 1, work.end() - 1));
      if (node < 0) return false;
      // The call's text from "$" to ")" is cut off, and one slot symbol for its Value node takes
      // its place.
      work.resize(dollar);
      work.push_back(kSlot + node);
      return true;
    });
  }

  int AddCall(const std::string& name, const Symbols& arguments) {
    Call call;
    call.function = &FindFunction(name);
    // No arguments and a single "." both count as empty, as in TextPieces; an empty call still has
    // one empty piece.
    call.empty = arguments.empty() || (arguments.size() == 1 && arguments[0] == '.');
    std::vector<Symbols> pieces(1);
    if (!call.empty)
      for (int c : arguments) {
        if (c == ';')
          pieces.emplace_back();
        else
          pieces.back().push_back(c);
      }
    call.piece_count = static_cast<int>(pieces.size());
    for (int i = 0; i < call.piece_count; ++i) {
      call.texts.push_back(AsText(pieces[i]));
      const PieceUse use = call.function->Reads(i, call.piece_count);
      // A piece the function reads as a name must be plain text, or the name would depend on a
      // value.
      if (use == PieceUse::Name && !call.texts.back()) return -1;
      int node = -1;
      if (use == PieceUse::Value) {
        // Only pieces read as values get a node; the others keep -1 and are reached through texts.
        node = Expression(pieces[i], false);
        if (node < 0) return -1;
      }
      call.piece_nodes.push_back(node);
    }
    // Each call takes the next slot. Inner calls completed earlier, so Evaluate fills their slots
    // before this one.
    call.slot = static_cast<int>(program_.slots.size());
    program_.slots.push_back(0.0);
    program_.calls.push_back(std::move(call));
    Node value;
    value.kind = Node::Kind::Value;
    value.index = program_.calls.back().slot;
    return Add(std::move(value));
  }

  bool ReplaceGroups(Symbols& text) {
    return ReplaceInnermostGroups(text, [&](Symbols& work, std::size_t open) {
      // The group's inside, from after "(" to the end of work, is compiled as its own expression
      // and replaced by one slot symbol.
      const int node = Expression(Symbols(work.begin() + static_cast<long>(open) + 1, work.end()), false);
      if (node < 0) return false;
      work.resize(open);
      work.push_back(kSlot + node);
      return true;
    });
  }

  int Split(const Symbols& text) {
    // A value written after a non-operator joins that text (2(3) reads 23), and a negative value
    // there would bring its own "-" operator: both depend on the value.
    for (std::size_t p = 1; p < text.size(); ++p)
      if (IsSlot(text[p]) && !IsOperator(text[p - 1])) return -1;

    // A + or - at position 0 or right after another operator is a sign, not a cut: in "1--2" only
    // the first minus cuts, giving 1 and -2.
    std::vector<std::size_t> cuts;
    for (std::size_t p = 1; p < text.size(); ++p)
      if ((text[p] == '+' || text[p] == '-') && !IsOperator(text[p - 1])) cuts.push_back(p);
    // * and / are cuts only when no + or - cut exists, so "1-2*3" splits into 1 and 2*3 first.
    if (cuts.empty())
      for (std::size_t p = 0; p < text.size(); ++p)
        if (text[p] == '*' || text[p] == '/') cuts.push_back(p);
    if (cuts.empty()) return Leaf(text);

    Node fold;
    fold.kind = Node::Kind::Fold;
    std::size_t begin = 0;
    // Each piece between cuts goes through Expression again, which puts a 0 before a signed piece:
    // "2*-3" yields the children 2 and 0-3.
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
      const std::size_t end = k < cuts.size() ? cuts[k] : text.size();
      const int child =
          Expression(Symbols(text.begin() + static_cast<long>(begin), text.begin() + static_cast<long>(end)), false);
      if (child < 0) return -1;
      fold.children.push_back(child);
      // A fold over two leaves has height 2; each level of folds adds one.
      fold.height = std::max(fold.height, program_.nodes[child].height + 1);
      if (k < cuts.size()) fold.operators.push_back(static_cast<char>(text[cuts[k]]));
      begin = end + 1;
    }
    // Value recurses once per level, so a tree taller than kMaxHeight is refused and the text
    // evaluator takes over.
    if (fold.height > kMaxHeight) return -1;
    return Add(std::move(fold));
  }

  int Leaf(const Symbols& text) {
    // A lone slot is the group's or call's node itself, so "(x)" compiles to the node of x with no
    // wrapper.
    if (text.size() == 1 && IsSlot(text[0])) return text[0] - kSlot;
    const auto leaf = AsText(text);
    // Characters mixed with a slot cannot be compiled.
    if (!leaf) return -1;
    Node node;
    const auto number = ReadNumber(*leaf, separator_);
    if (number && !std::isnan(*number)) {
      // Constants are rounded through their text once, at compile time.
      node.value = RoundThroughText(*number);
    } else {
      node.kind = Node::Kind::Variable;
      // An unknown name keeps index -1 and evaluates to missing. The index ties the program to the
      // columns of the table it was compiled for.
      node.index = FindVariable(session_, *leaf);
    }
    return Add(std::move(node));
  }

  const Session& session_;
  Program& program_;
  char separator_;
  int depth_ = 0;
};

// Evaluates node n at obs by recursion. A missing column or an obs outside the table gives NaN,
// and each variable and fold result is rounded through text, as the text evaluator's values are.
double Value(Session& session, const Program& program, int n, int obs) {
  const Node& node = program.nodes[n];
  switch (node.kind) {
    case Node::Kind::Constant:
      return node.value;
    case Node::Kind::Variable:
      if (node.index < 0 || obs < 0 || obs >= session.Table.ObsCount) return std::nan("");
      return RoundThroughText(session.Table.Data[node.index][obs]);
    case Node::Kind::Value:
      // Reads the slot that Evaluate filled for this observation before walking the tree.
      return program.slots[node.index];
    case Node::Kind::Fold:
      break;
  }
  // The fold runs left to right: children 8, 2, 2 with operators / and / give (8/2)/2 = 2.
  double result = Value(session, program, node.children[0], obs);
  for (std::size_t k = 0; k < node.operators.size(); ++k) {
    const double operand = Value(session, program, node.children[k + 1], obs);
    result = ApplyOperator(result, node.operators[k], operand);
  }
  return RoundThroughText(result);
}

// Presents a compiled call's pieces to the function through FunctionPieces. Text gives the stored
// piece text, and nothing past the last piece or for a piece that holds a slot. Evaluate reads a
// piece's node at the observation the function asks for.
class CompiledPieces final : public FunctionPieces {
 public:
  CompiledPieces(Session& session, const Program& program, const Call& call, int obs)
      : FunctionPieces(*call.function, obs), session_(session), program_(program), call_(call) {}

  bool Empty() const override { return call_.empty; }
  int Count() const override { return call_.piece_count; }
  std::optional<std::string_view> Text(int i) const override {
    if (i >= Count() || !call_.texts[i]) return std::nullopt;
    return std::string_view(*call_.texts[i]);
  }

 private:
  double Evaluate(int i, int obs) override { return ::Value(session_, program_, call_.piece_nodes[i], obs); }

  Session& session_;
  const Program& program_;
  const Call& call_;
};

}  // namespace

CompiledExpression::CompiledExpression(std::unique_ptr<Program> program) : program_(std::move(program)) {}
CompiledExpression::~CompiledExpression() = default;
CompiledExpression::CompiledExpression(CompiledExpression&&) noexcept = default;

std::unique_ptr<CompiledExpression> CompiledExpression::Compile(const Session& session, std::string_view text) {
  // Other separators can be operator or argument characters inside a value's text; a missing
  // value written back reads a variable named "Nan" if there is one; the statistics table is
  // read only while statistics are composed. The text evaluator covers all of these.
  const char separator = session.settings.DecimalSeparator;
  if ((separator != ',' && separator != '.') || FindVariable(session, "nan") >= 0 || session.Stats.UseStatistics)
    return nullptr;
  auto program = std::make_unique<Program>();
  Compiler compiler(session, *program);
  program->root = compiler.Expression(Symbols(text.begin(), text.end()), true);
  // A negative root means some part could not be compiled, and the caller then evaluates the text.
  if (program->root < 0) return nullptr;
  return std::unique_ptr<CompiledExpression>(new CompiledExpression(std::move(program)));
}

double CompiledExpression::Evaluate(Session& session, int obs, WholeVariableCache* cache) {
  Program& program = *program_;
  // Calls run in compile order, inner before outer, so each call's pieces can read the slots of
  // its inner calls, filled just before.
  for (const Call& call : program.calls) {
    CompiledPieces pieces(session, program, call, obs);
    // Each result is rounded through text, as the text evaluator writes the value in place of the
    // call.
    program.slots[call.slot] = RoundThroughText(call.function->compute(session, pieces, obs, cache));
  }
  return Value(session, program, program.root, obs);
}
