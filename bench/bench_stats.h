#pragma once
// Order statistics of per-frame timings the benchmarks report as counters.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace hm::bench {

// The value below which `percent` of the samples lie (50: the median); 0 for none.
inline double percentile(std::vector<double> samples, int percent) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, samples.size() * static_cast<std::size_t>(percent) / 100)];
}

}  // namespace hm::bench
