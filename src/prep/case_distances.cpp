#include "prep/case_distances.h"

#include <cmath>

CaseDistances::CaseDistances(const std::vector<double>& z, std::size_t inputs)
    : cases_(inputs == 0 ? 0 : z.size() / inputs), inputs_(inputs), columns_(z.size()) {
  for (std::size_t a = 0; a < cases_; ++a)
    for (std::size_t j = 0; j < inputs_; ++j) columns_[j * cases_ + a] = z[a * inputs_ + j];
}

namespace {

// Compiled also for wider vectors, chosen when the processor has them; adding and subtracting
// gives the same doubles at any width.
[[gnu::target_clones("avx2", "default")]] void AddDistances(const double* columns, std::size_t cases,
                                                            std::size_t inputs, std::size_t from,
                                                            std::size_t begin, std::size_t count, double* out) {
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
