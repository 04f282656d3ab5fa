#pragma once
// Measuring sound: levels, spectra, loudness and loop seams, over float samples in
// −1..1 (what the software mixer renders, or a clip's own samples). Used by the
// render's summary line and by the tests that listen to the game.
#include <cstddef>
#include <span>
#include <vector>

namespace hm::measure {

inline constexpr double kSilentDb = -200;  // what a level of nothing reads as

double toDb(double amplitude);  // 20·log10, at least kSilentDb
double rmsDb(std::span<const float> x);
double peakDb(std::span<const float> x);

// One channel of interleaved samples, and all channels averaged to one.
std::vector<float> channel(std::span<const float> interleaved, int channels, int index);
std::vector<float> mono(std::span<const float> interleaved, int channels);

// The power spectrum of `x` (Hann-windowed frames of 4096 samples overlapping by
// half, summed), one value per bin of rate / 4096 Hz. Shorter stretches are padded.
struct Spectrum {
  int sampleRate = 0;
  std::vector<double> power;  // bins 0 .. 2048
  double binHz() const;
  double total() const;
  double band(double loHz, double hiHz) const;  // power of the bins in [lo, hi)
  double share(double loHz, double hiHz) const;  // band / total (0 for silence)
  double centroid() const;                       // power-weighted mean frequency, Hz
};
Spectrum spectrum(std::span<const float> x, int sampleRate);

// The strongest pitch of `x` between `loHz` and `hiHz`, by autocorrelation, and how
// periodic `x` is at it (1 = exactly, near 0 for noise).
struct Pitch {
  double hz = 0;
  double clarity = 0;
};
Pitch pitch(std::span<const float> x, int sampleRate, double loHz, double hiHz);

// Integrated loudness per ITU-R BS.1770-4: K-weighted, 400 ms blocks every 100 ms,
// gated at −70 LUFS and then 10 LU under the mean. Fed in pieces of interleaved
// samples of one or two channels (each weighted 1), so a long run needs little memory.
class LoudnessMeter {
 public:
  LoudnessMeter(int sampleRate, int channels);
  void add(const float* interleaved, std::size_t frames);
  double integrated() const;  // LUFS; kSilentDb when no block passes the gates
  double peakDb() const { return toDb(peak_); }
  double seconds() const { return static_cast<double>(frames_) / rate_; }

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x);
  };
  int rate_, channels_;
  std::vector<Biquad> shelf_, highPass_;  // per channel
  std::size_t subBlock_;                  // samples in 100 ms
  std::size_t inSub_ = 0;
  double sum_ = 0;
  std::vector<double> subBlocks_;  // mean square (summed over channels) of each 100 ms
  double peak_ = 0;
  std::size_t frames_ = 0;
};
double integratedLoudness(std::span<const float> interleaved, int channels, int sampleRate);

// How far the level of mono samples falls around sample `at`: the RMS of 20 ms
// windows centred within 100 ms of it, at their quietest, under the RMS of the
// 200 ms on either side beyond them (dB; 0 or less: no dip). `at` needs 310 ms on
// both sides.
double dipDb(std::span<const float> x, int sampleRate, std::size_t at);
// dipDb at the loop point of a looping mono clip.
double loopSeamDipDb(std::span<const float> clip, int sampleRate);

}  // namespace hm::measure
