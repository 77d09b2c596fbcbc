#pragma once

#include <cstddef>
#include <vector>

// Standardised cases held input by input, so that the distances from one case to a run of
// others are computed a run at a time.
class CaseDistances {
 public:
  // z holds the cases one after the other, `inputs` values each.
  CaseDistances(const std::vector<double>& z, std::size_t inputs);

  std::size_t Cases() const { return cases_; }

  // out[i] = the Manhattan distance of case `from` to case begin + i, for begin <= begin + i <
  // end. The terms are added in the order of the inputs, so a distance is the same double
  // wherever and in whichever direction it is computed.
  void From(std::size_t from, std::size_t begin, std::size_t end, double* out) const;

 private:
  std::size_t cases_;
  std::size_t inputs_;
  std::vector<double> columns_;  // input j of case a at j * cases_ + a
};
