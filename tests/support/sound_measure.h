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
// the level of its neighbourhood (the middle two of four 100 ms windows 0.1-0.3 s
// either side) minus the lowest 100 ms window within 50 ms of the loop point, in dB
// (0 or less: no dip). Slow swells of the sound itself do not count.
double loopSeamDipDb(const std::vector<float>& samples, int rate);

}  // namespace hm::test
