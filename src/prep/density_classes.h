#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct DensityOptions {
  int threads = 0;  // in all, the calling thread included; 0 = one per core. Results never depend on it.
  // Most distances the radius search holds at once; 0 = the default, which grows with n.
  std::size_t candidate_limit = 0;
  // Called often from the calling thread with the share of the work done (0 .. 1), to keep a
  // window alive and a bar moving.
  std::function<void(double)> progress = [](double) {};
};

// Class (1-based in order of the centres, 0 = none within the radius) of each of the n cases
// whose standardised inputs stand case by case in z (n * inputs values). Time grows with n^2
// (shared among the threads), memory with n: no pairwise distance is kept.
std::vector<int> DensityClasses(const std::vector<double>& z, std::size_t inputs, double q,
                                const DensityOptions& options = {});

// Bytes that DensityClasses allocates for n cases, besides z.
std::size_t DensityClassesBytes(std::size_t n, std::size_t inputs, int threads);
