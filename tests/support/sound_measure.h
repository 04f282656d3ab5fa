#pragma once
// Measuring sounds in tests: levels in dBFS, where the energy sits in frequency,
// and how evenly a loop carries on over its loop point. Mono float samples.
#include <vector>

namespace hm::test {

double rmsDb(const std::vector<float>& samples);   // -200 for silence
double peakDb(const std::vector<float>& samples);  // -200 for silence

// The power spectrum averaged over Hann-windowed frames.
struct Spectrum {
  double binHz = 0;
  std::vector<double> power;  // per bin, from 0 Hz up to half the rate
  double fraction(double fromHz, double toHz) const;  // share of the energy in the band
  double centroid() const;                            // Hz
};
Spectrum spectrum(const std::vector<float>& samples, int rate);

// How far the level falls at the loop point when the clip is played over and over:
// the median level of 200 ms windows over the loop minus the level of the 200 ms
// window centred on the loop point, in dB (0 or less: no dip).
double loopSeamDipDb(const std::vector<float>& samples, int rate);

}  // namespace hm::test
