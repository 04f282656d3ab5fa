/*
 * Measures audio for level, spectrum, pitch, loudness and short dips. Most functions take a span
 * of samples and keep nothing between calls; the loudness meter instead carries filter state, so a
 * long signal can be fed in pieces and read at any point. Decibel results are floored at a shared
 * silence value, which keeps digital silence finite.
 */
#include "platform/audio/audio_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace hm::measure {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kFftSize = 4096;

// In-place radix-2 FFT; `a.size()` is a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Reorders the input by bit-reversed index, with j counting in reversed binary: for n = 8, i = 1
  // pairs with j = 4. The i < j test swaps each pair once; swapping again would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Butterfly passes over blocks of 2, 4, 8 and so on. Both u and v are read before either slot is
  // written, which is what makes working in place possible.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
}

double meanSquare(std::span<const float> x) {
  if (x.empty()) return 0;
  double s = 0;
  for (float v : x) s += static_cast<double>(v) * v;
  return s / static_cast<double>(x.size());
}

}  // namespace

// Takes an amplitude, not a power: 0.5 gives about -6 dB. Zero and negative input skip the
// logarithm.
double toDb(double amplitude) { return amplitude > 0 ? std::max(20 * std::log10(amplitude), kSilentDb) : kSilentDb; }

double rmsDb(std::span<const float> x) { return toDb(std::sqrt(meanSquare(x))); }

double peakDb(std::span<const float> x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::abs(v));
  return toDb(p);
}

// `index` must not be negative. With two channels, index 1 picks samples 1, 3, 5 and so on.
std::vector<float> channel(std::span<const float> interleaved, int channels, int index) {
  std::vector<float> out;
  const std::size_t n = static_cast<std::size_t>(std::max(channels, 1));
  out.reserve(interleaved.size() / n);
  for (std::size_t i = static_cast<std::size_t>(index); i < interleaved.size(); i += n) out.push_back(interleaved[i]);
  return out;
}

// Averages the channels of each frame; the integer division drops an incomplete last frame.
std::vector<float> mono(std::span<const float> interleaved, int channels) {
  const std::size_t n = static_cast<std::size_t>(std::max(channels, 1));
  std::vector<float> out(interleaved.size() / n);
  for (std::size_t f = 0; f < out.size(); ++f) {
    float s = 0;
    for (std::size_t c = 0; c < n; ++c) s += interleaved[f * n + c];
    out[f] = s / static_cast<float>(n);
  }
  return out;
}

double Spectrum::binHz() const { return static_cast<double>(sampleRate) / kFftSize; }
double Spectrum::total() const { return std::accumulate(power.begin(), power.end(), 0.0); }

// The upper edge is exclusive, so adjacent bands never count a bin twice.
double Spectrum::band(double loHz, double hiHz) const {
  double s = 0;
  for (std::size_t i = 0; i < power.size(); ++i) {
    const double f = static_cast<double>(i) * binHz();
    if (f >= loHz && f < hiHz) s += power[i];
  }
  return s;
}

double Spectrum::share(double loHz, double hiHz) const {
  const double t = total();
  return t > 0 ? band(loHz, hiHz) / t : 0;
}

double Spectrum::centroid() const {
  double weighted = 0, t = 0;
  for (std::size_t i = 0; i < power.size(); ++i) {
    weighted += static_cast<double>(i) * binHz() * power[i];
    t += power[i];
  }
  return t > 0 ? weighted / t : 0;
}

// Sums the power of half-overlapping Hann windows. The sum is not divided by the window count, so
// longer input gives larger totals; shares and the centroid are ratios and unaffected. At 48 kHz a
// bin is about 11.7 Hz wide.
Spectrum spectrum(std::span<const float> x, int sampleRate) {
  Spectrum s;
  s.sampleRate = sampleRate;
  s.power.assign(kFftSize / 2 + 1, 0.0);
  std::vector<double> window(kFftSize);
  for (std::size_t i = 0; i < kFftSize; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kFftSize);
  std::vector<std::complex<double>> buf(kFftSize);
  const std::size_t hop = kFftSize / 2;
  // The first window runs even for short or empty input, padded with zeros. After that, a window
  // starts only if samples remain beyond the previous one: 6000 samples give starts 0 and 2048.
  for (std::size_t start = 0; start == 0 || start + hop < x.size(); start += hop) {
    for (std::size_t i = 0; i < kFftSize; ++i)
      buf[i] = start + i < x.size() ? x[start + i] * window[i] : 0.0;
    fft(buf);
    for (std::size_t i = 0; i < s.power.size(); ++i) s.power[i] += std::norm(buf[i]);
  }
  return s;
}

// Finds the pitch by autocorrelation, trying each lag whose frequency lies in the range. At 48
// kHz, 50 to 1000 Hz means lags 960 down to 48, and a 200 Hz tone peaks near lag 240.
Pitch pitch(std::span<const float> x, int sampleRate, double loHz, double hiHz) {
  const double energy = meanSquare(x) * static_cast<double>(x.size());
  // Empty input has zero energy and leaves here, which keeps the x.size() - 1 below from wrapping
  // around.
  if (energy <= 0 || loHz <= 0 || hiHz <= loHz) return {};
  const auto shortest = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / hiHz));
  const auto longest = std::min(static_cast<std::size_t>(sampleRate / loHz), x.size() - 1);
  std::vector<double> c;
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    double sum = 0;
    for (std::size_t i = 0; i + lag < x.size(); ++i) sum += static_cast<double>(x[i]) * x[i + lag];
    c.push_back(sum / energy);
  }
  if (c.empty()) return {};
  // The shortest period that is nearly as strong as the strongest: a period's
  // multiples correlate almost as well and would read an octave low.
  const double top = *std::max_element(c.begin(), c.end());
  for (std::size_t k = 0; k < c.size(); ++k) {
    const bool peak = (k == 0 || c[k] >= c[k - 1]) && (k + 1 == c.size() || c[k] >= c[k + 1]);
    if (peak && c[k] >= 0.9 * top)
      return {static_cast<double>(sampleRate) / static_cast<double>(k + shortest), c[k]};
  }
  return {};
}

// z1 must be updated before z2, because it needs the z2 left by the previous sample.
double LoudnessMeter::Biquad::step(double x) {
  const double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

LoudnessMeter::LoudnessMeter(int sampleRate, int channels)
    : rate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)),
      subBlock_(static_cast<std::size_t>(std::max(rate_ / 10, 1))) {
  // The K-weighting's two stages for this sample rate (their analogue prototypes
  // put through the bilinear transform; at 48 kHz they give the standard's numbers).
  const double fs = rate_;
  Biquad shelf{}, highPass{};
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / fs), vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / fs), a0 = 1 + k / q + k * k;
    highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }
  shelf_.assign(static_cast<std::size_t>(channels_), shelf);
  highPass_.assign(static_cast<std::size_t>(channels_), highPass);
}

// Successive calls continue one signal, since filter state and the partly filled 100 ms block
// carry over. The peak is taken before filtering. Channel energies are added, not averaged, so the
// same signal in two channels reads about 3 dB louder than in one.
void LoudnessMeter::add(const float* interleaved, std::size_t frames) {
  const std::size_t n = static_cast<std::size_t>(channels_);
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < n; ++c) {
      const float x = interleaved[f * n + c];
      peak_ = std::max(peak_, static_cast<double>(std::abs(x)));
      const double y = highPass_[c].step(shelf_[c].step(x));
      sum_ += y * y;
    }
    if (++inSub_ == subBlock_) {
      subBlocks_.push_back(sum_ / static_cast<double>(subBlock_));
      sum_ = 0;
      inSub_ = 0;
    }
  }
  frames_ += frames;
}

double LoudnessMeter::integrated() const {
  std::vector<double> blocks;  // mean square of each 400 ms block
  // Each 400 ms block averages four neighbouring sub-blocks and starts 100 ms after the last.
  // Under four complete sub-blocks there are no blocks, and the result is silence.
  for (std::size_t i = 3; i < subBlocks_.size(); ++i)
    blocks.push_back((subBlocks_[i - 3] + subBlocks_[i - 2] + subBlocks_[i - 1] + subBlocks_[i]) / 4);
  auto lufs = [](double ms) { return ms > 0 ? -0.691 + 10 * std::log10(ms) : kSilentDb; };
  auto gatedMean = [&](double gate) {
    double s = 0;
    int count = 0;
    for (double b : blocks)
      if (lufs(b) > gate) {
        s += b;
        ++count;
      }
    return count ? s / count : 0.0;
  };
  // Gating runs twice: blocks above -70 give a first mean, then only blocks above that mean's
  // loudness less 10 count. If the first pass reads -20, blocks at -30 or below drop out, so
  // pauses don't pull the result down.
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return kSilentDb;
  return lufs(gatedMean(lufs(absolute) - 10));
}

double integratedLoudness(std::span<const float> interleaved, int channels, int sampleRate) {
  LoudnessMeter m(sampleRate, channels);
  m.add(interleaved.data(), interleaved.size() / static_cast<std::size_t>(std::max(channels, 1)));
  return m.integrated();
}

double dipDb(std::span<const float> x, int sampleRate, std::size_t at) {
  const auto ms = [&](double m) { return static_cast<std::size_t>(m * sampleRate / 1000); };
  // Both sides need 310 ms of signal, or the answer is 0. This also keeps every subspan below
  // within bounds.
  if (sampleRate <= 0 || at < ms(310) || at + ms(310) > x.size()) return 0;
  const double around = 0.5 * (meanSquare(x.subspan(at - ms(300), ms(200))) + meanSquare(x.subspan(at + ms(100), ms(200))));
  const std::size_t half = ms(10);
  // Starting from the surrounding level means the result is never negative: a spot louder than its
  // surroundings reads as no dip.
  double quietest = around;
  for (std::size_t c = at - ms(100); c <= at + ms(100); c += std::max<std::size_t>(ms(2), 1))
    quietest = std::min(quietest, meanSquare(x.subspan(c - half, 2 * half)));
  return toDb(std::sqrt(around)) - toDb(std::sqrt(quietest));
}

double loopSeamDipDb(std::span<const float> clip, int sampleRate) {
  if (clip.empty() || sampleRate <= 0) return 0;
  // The clip laid end to end often enough to cover 310 ms on both sides of one seam.
  const std::size_t reach = static_cast<std::size_t>(0.31 * sampleRate) + 1;
  // Half the copies lie on each side of the middle seam, each half longer than `reach`. At 48 kHz,
  // `reach` is about 14,880 samples, so a 10,000-sample clip is laid four times and measured at
  // 20,000.
  const std::size_t copies = 2 * (reach / clip.size() + 1);
  std::vector<float> looped;
  looped.reserve(copies * clip.size());
  for (std::size_t i = 0; i < copies; ++i) looped.insert(looped.end(), clip.begin(), clip.end());
  return dipDb(looped, sampleRate, copies / 2 * clip.size());
}

}  // namespace hm::measure
