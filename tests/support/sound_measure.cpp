/*
 * Measures levels in the time domain and energy by frequency through a small Fourier transform.
 * Spectrum sums the power of overlapping frames, and its two methods divide by the total, so clip
 * length does not scale their results. The loop check compares window levels around the join of
 * two copies laid end to end.
 */
#include "support/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace hm::test {

namespace {

constexpr double kPi = 3.141592653589793;

// Zero power has no logarithm, so silence gets a fixed floor.
double toDb(double power) { return power > 0 ? 10 * std::log10(power) : -200; }

double meanSquare(const std::vector<float>& s, std::size_t from, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[from + i]) * s[from + i];
  return n ? sum / static_cast<double>(n) : 0;
}

// In-place radix-2 transform; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Reorders the input by reversed index bits: with 8 entries, index 1 (001) trades places with 4
  // (100). The i < j test swaps each pair once, not back again.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

double rmsDb(const std::vector<float>& s) { return toDb(meanSquare(s, 0, s.size())); }

double peakDb(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  // Amplitude takes a factor of 20 where power takes 10: a peak of 0.5 gives about -6 dB.
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

double Spectrum::fraction(double fromHz, double toHz) const {
  double in = 0, all = 0;
  for (std::size_t k = 0; k < power.size(); ++k) {
    const double f = static_cast<double>(k) * binHz;
    all += power[k];
    if (f >= fromHz && f < toHz) in += power[k];
  }
  return all > 0 ? in / all : 0;
}

double Spectrum::centroid() const {
  double weighted = 0, all = 0;
  for (std::size_t k = 0; k < power.size(); ++k) {
    weighted += static_cast<double>(k) * binHz * power[k];
    all += power[k];
  }
  return all > 0 ? weighted / all : 0;
}

Spectrum spectrum(const std::vector<float>& samples, int rate) {
  constexpr std::size_t kSize = 2048, kHop = 1024;
  Spectrum out;
  out.binHz = static_cast<double>(rate) / kSize;
  // Real input gives a mirrored spectrum, so 1025 of the 2048 bins hold all of it.
  out.power.assign(kSize / 2 + 1, 0.0);
  std::vector<std::complex<double>> frame(kSize);
  for (std::size_t at = 0; at < samples.size(); at += kHop) {
    for (std::size_t i = 0; i < kSize; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kSize);
      // Past the end of the clip the frame is padded with zeros, so short clips and tails still
      // count.
      frame[i] = at + i < samples.size() ? samples[at + i] * hann : 0.0;
    }
    fft(frame);
    for (std::size_t k = 0; k < out.power.size(); ++k) out.power[k] += std::norm(frame[k]);
  }
  return out;
}

double loopSeamDipDb(const std::vector<float>& samples, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 10);
  // The outermost windows reach 0.3 s either side of the join, hence six windows: 28800 samples at
  // 48000 Hz. Shorter clips report no dip.
  if (samples.size() < 6 * window) return 0;
  std::vector<float> twice(samples);
  twice.insert(twice.end(), samples.begin(), samples.end());
  const auto levelAt = [&](double seconds) {  // the 100 ms window centred there
    const auto centre = static_cast<long>(samples.size()) + static_cast<long>(seconds * rate);
    return toDb(meanSquare(twice, static_cast<std::size_t>(centre) - window / 2, window));
  };
  std::vector<double> around = {levelAt(-0.25), levelAt(-0.15), levelAt(0.15), levelAt(0.25)};
  std::sort(around.begin(), around.end());
  // Levels of -30, -20, -18 and -18 around the join give a middle of -19; a lowest level of -25 at
  // the join is then a dip of 6 dB.
  return (around[1] + around[2]) / 2 - std::min({levelAt(-0.05), levelAt(0), levelAt(0.05)});
}

}  // namespace hm::test
