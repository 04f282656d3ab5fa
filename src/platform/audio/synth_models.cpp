#include "platform/audio/synth_models.h"

#include <algorithm>
#include <cmath>

namespace hm::synthmodel {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTau = 2 * kPi;

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// `add` scaled to an RMS of `level` and summed into `into` (both the same length).
void addAtLevel(std::vector<float>& into, const std::vector<float>& add, double level) {
  const double r = rms(add);
  if (r <= 0) return;
  const float k = static_cast<float>(level / r);
  for (std::size_t i = 0; i < into.size() && i < add.size(); ++i) into[i] += add[i] * k;
}

std::size_t sampleAt(double seconds, int rate) { return static_cast<std::size_t>(std::max(0.0, seconds * rate)); }

// A rise and fall over 0..1: sin^2, optionally skewed so the peak comes early.
double bump(double x, double skew = 1) {
  if (x <= 0 || x >= 1) return 0;
  const double s = std::sin(kPi * std::pow(x, skew));
  return s * s;
}

}  // namespace

std::vector<float> resonate(const std::vector<float>& in, const std::vector<Mode>& modes, int rate) {
  std::vector<float> out(in.size(), 0.0f);
  for (const Mode& m : modes) {
    if (m.frequency <= 0 || m.frequency >= rate * 0.45 || m.decay <= 0) continue;
    // Two-pole resonator; the input is scaled by sin(theta) so a unit impulse rings
    // at amplitude `gain` and decays by 1/e every `decay` seconds.
    const double r = std::exp(-1.0 / (m.decay * rate));
    const double theta = kTau * m.frequency / rate;
    const double a1 = 2 * r * std::cos(theta), a2 = -r * r, b = m.gain * std::sin(theta);
    double y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double y = a1 * y1 + a2 * y2 + b * in[i];
      y2 = y1;
      y1 = y;
      out[i] += static_cast<float>(y);
    }
  }
  return out;
}

void lowPass(std::vector<float>& s, double cutoff, int rate) {
  const double a = 1 - std::exp(-kTau * cutoff / rate);
  double y = 0;
  for (float& x : s) {
    y += a * (x - y);
    x = static_cast<float>(y);
  }
}

void highPass(std::vector<float>& s, double cutoff, int rate) {
  const double a = 1 - std::exp(-kTau * cutoff / rate);
  double low = 0;
  for (float& x : s) {
    low += a * (x - low);
    x = static_cast<float>(x - low);
  }
}

void strike(std::vector<float>& out, int rate, double at, const std::vector<Mode>& modes, double burst, double cutoff,
            double amp, Noise& noise) {
  const std::size_t first = sampleAt(at, rate);
  if (first >= out.size()) return;
  // The ring is followed until it has died away (e^-8, about -70 dB).
  double longest = 0;
  for (const Mode& m : modes) longest = std::max(longest, m.decay);
  std::vector<float> hit(std::min(out.size() - first, sampleAt(burst + 8 * longest, rate) + 1), 0.0f);
  const std::size_t n = std::min(hit.size(), std::max<std::size_t>(1, sampleAt(burst, rate)));
  for (std::size_t i = 0; i < n; ++i) hit[i] = noise.next() * static_cast<float>(1 - static_cast<double>(i) / n);
  lowPass(hit, cutoff, rate);
  std::vector<float> rung = resonate(hit, modes, rate);
  // The contact itself: a short, bright tick on top of the ringing body.
  double peak = 0;
  for (float x : rung) peak = std::max(peak, static_cast<double>(std::abs(x)));
  double hitPeak = 0;
  for (std::size_t i = 0; i < n; ++i) hitPeak = std::max(hitPeak, static_cast<double>(std::abs(hit[i])));
  const double ringScale = peak > 0 ? amp / peak : 0, tickScale = hitPeak > 0 ? 0.35 * amp / hitPeak : 0;
  for (std::size_t i = 0; i < rung.size(); ++i)
    out[first + i] += static_cast<float>(rung[i] * ringScale + (i < n ? hit[i] * tickScale : 0));
}

void hinge(std::vector<float>& out, int rate, double from, double to, double grain, double body, Noise& noise) {
  const std::size_t total = out.size();
  const double seconds = static_cast<double>(total) / rate;
  std::vector<float> slips(total, 0.0f);
  // The pitch wanders slowly (the door's speed and the pin's pressure change) and
  // every slip period is a little different (the grain of the friction).
  const double p1 = noise.unit(), p2 = noise.unit(), p3 = noise.unit();
  double phase = 0, period = 1;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate, x = t / seconds;
    const double wander = 0.06 * std::sin(kTau * (1.3 * t + p1)) + 0.035 * std::sin(kTau * (3.7 * t + p2));
    const double f = from * std::pow(to / from, x) * (1 + wander);
    phase += f / rate / period;
    if (phase < 1) continue;
    phase -= 1;
    period = 1 + grain * 0.3 * (noise.unit() - 0.5);
    if (noise.unit() < grain * 0.05) {  // the pin sticks a little longer, then jumps
      period *= 1.7;
      continue;
    }
    const double pressure = (0.45 + 0.55 * bump(x, 0.7)) * (0.8 + 0.2 * std::sin(kTau * (2.1 * t + p3)));
    slips[i] += static_cast<float>(pressure * (1 - grain * 0.5 * noise.unit()));
  }
  // The pin's own ring: harmonics of the slip rate, rolling off above a few of them.
  std::vector<float> pin = slips;
  const double roll = std::max(500.0, 2.5 * std::max(from, to));
  lowPass(pin, roll, rate);
  lowPass(pin, roll, rate);
  // The door's wooden body rung by each slip.
  const std::vector<Mode> wood = {
      {body * 0.52, 0.040, 0.5}, {body, 0.025, 1.0}, {body * 1.61, 0.018, 0.6}, {body * 2.37, 0.012, 0.35}};
  std::vector<float> rung = resonate(slips, wood, rate);
  // A little rasp of rubbing metal, following the slips' level.
  std::vector<float> rasp(total, 0.0f);
  double level = 0;
  const double follow = std::exp(-1.0 / (0.02 * rate));
  for (std::size_t i = 0; i < total; ++i) {
    level = std::max(static_cast<double>(slips[i]), level * follow);
    rasp[i] = noise.next() * static_cast<float>(level);
  }
  highPass(rasp, 900, rate);
  lowPass(rasp, 2500, rate);
  addAtLevel(out, pin, 0.7);
  addAtLevel(out, rung, 0.55);
  addAtLevel(out, rasp, 0.06 + 0.1 * grain);
}

void footstep(std::vector<float>& out, int rate, double board, double cutoff, double gap, Noise& noise) {
  // A hollow floorboard: a low thump of the air under it and the board's own modes.
  const std::vector<Mode> heel = {{board * 0.55, 0.05, 0.7},
                                  {board, 0.07, 1.0},
                                  {board * 2.31, 0.04, 0.55},
                                  {board * 3.93, 0.025, 0.35},
                                  {board * 6.1, 0.012, 0.2}};
  std::vector<Mode> toe = heel;
  for (Mode& m : toe) m.frequency *= 1.15, m.decay *= 0.8;
  strike(out, rate, 0, heel, 0.006, cutoff, 1.0, noise);
  strike(out, rate, gap * (0.85 + 0.3 * noise.unit()), toe, 0.003, cutoff * 1.3, 0.55, noise);
  // The sole's scuff.
  std::vector<float> scuff(out.size());
  const double fade = std::exp(-1.0 / (0.03 * rate));
  double e = 1;
  for (float& x : scuff) {
    x = noise.next() * static_cast<float>(e);
    e *= fade;
  }
  lowPass(scuff, cutoff, rate);
  addAtLevel(out, scuff, 0.25 * rms(out));
}

void heartbeat(std::vector<float>& out, int rate, double bpm, double low, Noise& noise) {
  const double period = 60 / bpm;
  const double gap = 0.3 * std::sqrt(std::min(1.0, period));  // the dub comes sooner as the heart races
  const std::vector<Mode> chest = {{low, 0.06, 1.0}, {low * 2.1, 0.035, 0.6}, {low * 3.6, 0.02, 0.35}};
  std::vector<Mode> valve = chest;
  for (Mode& m : valve) m.frequency *= 1.15, m.decay *= 0.8;
  const double seconds = static_cast<double>(out.size()) / rate;
  for (double t = 0; t < seconds; t += period) {
    strike(out, rate, t, chest, 0.012, 400, 1.0, noise);
    strike(out, rate, t + gap, valve, 0.01, 500, 0.7, noise);
  }
}

void breath(std::vector<float>& out, int rate, double perMinute, double formant, Noise& noise) {
  std::vector<float> air(out.size());
  for (float& x : air) x = noise.next();
  const std::vector<Mode> throat = {{formant, 0.0035, 1.0}, {formant * 2.1, 0.0025, 0.6}, {formant * 4.2, 0.0015, 0.35}};
  std::vector<float> voiced = resonate(air, throat, rate);
  highPass(air, 1500, rate);
  std::vector<float> sound(out.size(), 0.0f);
  addAtLevel(sound, voiced, 1.0);
  addAtLevel(sound, air, 0.3);
  const double cycle = 60 / perMinute;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = std::fmod(static_cast<double>(i) / rate, cycle) / cycle;
    const double e = x < 0.38 ? 0.55 * bump(x / 0.38) : x < 0.45 ? 0 : bump((x - 0.45) / 0.45, 0.6);
    out[i] += static_cast<float>(sound[i] * e);
  }
}

void whisper(std::vector<float>& out, int rate, double syllables, Noise& noise) {
  const double seconds = static_cast<double>(out.size()) / rate;
  double t = 0.1 * noise.unit();
  while (t < seconds) {
    const int count = 3 + static_cast<int>(noise.unit() * 4);
    for (int s = 0; s < count && t < seconds; ++s) {
      const double length = (0.7 + 0.6 * noise.unit()) / syllables;
      const std::size_t first = sampleAt(t, rate), n = std::min(out.size() - first, sampleAt(length, rate));
      std::vector<float> air(n);
      for (float& x : air) x = noise.next();
      // A vowel: three formants drawn for the syllable.
      const std::vector<Mode> vowel = {{300 + 500 * noise.unit(), 0.004, 1.0},
                                       {900 + 1400 * noise.unit(), 0.003, 0.7},
                                       {2400 + 600 * noise.unit(), 0.002, 0.45}};
      std::vector<float> voice = resonate(air, vowel, rate);
      std::vector<float> hiss = air;
      highPass(hiss, 3000, rate);
      const bool sibilant = noise.unit() < 0.4;
      std::vector<float> syllable(n, 0.0f);
      addAtLevel(syllable, voice, 1.0);
      addAtLevel(syllable, hiss, 0.35);
      for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        double e = bump(x, 0.8);
        if (sibilant && x < 0.3) e = std::max(e, bump(x / 0.3));  // an "s" leading in
        out[first + i] += static_cast<float>(syllable[i] * e);
      }
      t += length;
    }
    t += 0.4 + 0.8 * noise.unit();  // between phrases
  }
}

void voice(std::vector<float>& out, int rate, const VoiceShape& v, const std::vector<Mode>& formants, Noise& noise) {
  const std::size_t total = out.size();
  const double seconds = static_cast<double>(total) / rate;
  std::vector<float> glottis(total, 0.0f), air(total, 0.0f);
  // The folds open slowly and snap shut: a ramp that drops at closure, each period
  // drawn a little different when the voice is rough.
  const double p1 = noise.unit(), p2 = noise.unit();
  double phase = 0, vibratoPhase = 0, jitter = 1, shimmer = 1;
  bool weak = false;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate, x = t / seconds;
    const double drift = 0.015 * v.rough * (std::sin(kTau * (0.9 * t + p1)) + std::sin(kTau * (2.3 * t + p2)));
    const double f = v.from * std::pow(v.to / v.from, x) * std::exp2(v.vibrato / 12 * std::sin(kTau * vibratoPhase)) *
                     (1 + drift) * jitter;
    vibratoPhase += v.vibratoRate / rate;
    phase += f / rate;
    if (phase >= 1) {
      phase -= std::floor(phase);
      jitter = 1 + v.rough * 0.06 * (noise.unit() - 0.5);
      shimmer = 1 - v.rough * 0.35 * noise.unit();
      weak = !weak;
    }
    const double level = shimmer * (weak ? 1 - 0.45 * v.rough : 1);
    glottis[i] = static_cast<float>(level * (phase - 0.5));
    // Breath noise puffs out while the folds are open.
    air[i] = static_cast<float>(noise.next() * (phase < 0.6 ? 1.0 : 0.35) * level);
  }
  lowPass(glottis, 1200, rate);  // the source's tilt, falling with frequency
  std::vector<float> source(total, 0.0f);
  addAtLevel(source, glottis, 1.0 - 0.6 * v.air);
  highPass(air, 500, rate);
  addAtLevel(source, air, 0.08 + 0.9 * v.air);
  std::vector<float> sung = resonate(source, formants, rate);
  addAtLevel(out, sung, 1.0);
}

}  // namespace hm::synthmodel
