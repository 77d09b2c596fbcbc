#include "prep/case_distances.h"

#include <cmath>

CaseDistances::CaseDistances(const std::vector<double>& z, std::size_t inputs)
    : cases_(inputs == 0 ? 0 : z.size() / inputs), inputs_(inputs), columns_(z.size()) {
  for (std::size_t a = 0; a < cases_; ++a)
    for (std::size_t j = 0; j < inputs_; ++j) columns_[j * cases_ + a] = z[a * inputs_ + j];
}

namespace {

// A few inputs in one loop: the running sum stays in a register. The terms are added in input
// order, as in the general loop.
template <std::size_t Inputs>
[[gnu::always_inline]] inline void AddFew(const double* columns, std::size_t cases, std::size_t from, std::size_t begin,
                                          std::size_t count, double* out) {
  double own[Inputs];
  const double* other[Inputs];
  for (std::size_t j = 0; j < Inputs; ++j) {
    own[j] = columns[j * cases + from];
    other[j] = columns + j * cases + begin;
  }
  for (std::size_t i = 0; i < count; ++i) {
    double sum = std::fabs(own[0] - other[0][i]);
    for (std::size_t j = 1; j < Inputs; ++j) sum += std::fabs(own[j] - other[j][i]);
    out[i] = sum;
  }
}

// Compiled also for wider vectors, chosen when the processor has them; adding and subtracting
// gives the same doubles at any width.
[[gnu::target_clones("avx2", "default")]] void AddDistances(const double* columns, std::size_t cases,
                                                            std::size_t inputs, std::size_t from, std::size_t begin,
                                                            std::size_t count, double* out) {
  switch (inputs) {
    case 1:
      return AddFew<1>(columns, cases, from, begin, count, out);
    case 2:
      return AddFew<2>(columns, cases, from, begin, count, out);
    case 3:
      return AddFew<3>(columns, cases, from, begin, count, out);
    case 4:
      return AddFew<4>(columns, cases, from, begin, count, out);
    default:
      break;
  }
  // 0 + |x| is |x|, so the first input's terms need no addition.
  for (std::size_t j = 0; j < inputs; ++j) {
    const double* column = columns + j * cases;
    const double own = column[from];
    const double* other = column + begin;
    if (j == 0)
      for (std::size_t i = 0; i < count; ++i) out[i] = std::fabs(own - other[i]);
    else
      for (std::size_t i = 0; i < count; ++i) out[i] += std::fabs(own - other[i]);
  }
  if (inputs == 0)
    for (std::size_t i = 0; i < count; ++i) out[i] = 0.0;
}

}  // namespace

void CaseDistances::From(std::size_t from, std::size_t begin, std::size_t end, double* out) const {
  AddDistances(columns_.data(), cases_, inputs_, from, begin, end - begin, out);
}
