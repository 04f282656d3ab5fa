#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <atomic>
#include <exception>
#include <thread>
#include <stdexcept>
#include <system_error>
#include <nlohmann/json.hpp>
#include "platform/audio/synth_cache.h"
#include "platform/audio/synth_models.h"
#include "platform/base/text.h"
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"

namespace hm {

namespace {

using json = jsonread::Json;
constexpr double kTau = 6.283185307179586;

// Limits far above the shipped sounds (at most 5 layers): a description asking for
// more is refused rather than starting a thread per layer or rendering for minutes.
constexpr int kMaxMixLayers = 64;      // layers of one mix
constexpr int kMaxSynthParts = 64;     // descriptions in one sound, nested mixes included
constexpr std::size_t kSynthWorkers = 4;  // threads rendering a top-level mix

[[noreturn]] void bad(const std::string& what) { throw LoadError(what); }

using synthmodel::Noise;

struct Params {
  const json& j;
  std::string kind;
  double seconds = 0;
  int rate = 22050;
  double number(const char* key, double fallback, double lo, double hi) const {
    return j.contains(key) ? jsonread::number(j[key], cat("\"", key, "\""), lo, hi) : fallback;
  }
};

void checkKeys(const json& j) {
  jsonread::checkKeys(j, {"synth", "name", "seconds", "frequency", "to", "volume", "attack", "release", "seed",
                          "rate", "wave", "vibrato", "vibratoRate", "grit", "cutoff", "bpm", "tone", "wobble",
                          "layers", "delay", "comment", "modes", "burst", "highpass", "loop", "grain", "gap", "air",
                          "limit"});
}

// sin(2 pi phase) for a phase in 0..1, from a table with linear interpolation
// (error below 1e-6, far under what 16-bit output can hold, and several times
// cheaper than std::sin, which a long drone would call millions of times).
double sine(double phase) {
  constexpr int kSize = 4096;
  static const std::vector<double> table = [] {
    std::vector<double> t(kSize + 1);
    for (int i = 0; i <= kSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(kTau * i / kSize);
    return t;
  }();
  const double x = phase * kSize;
  const int i = std::clamp(static_cast<int>(x), 0, kSize - 1);
  const double f = x - i;
  return table[static_cast<std::size_t>(i)] + (table[static_cast<std::size_t>(i) + 1] - table[static_cast<std::size_t>(i)]) * f;
}

enum class Wave { Sine, Square, Saw, Triangle };

float wave(Wave shape, double phase) {
  switch (shape) {
    case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2 * phase - 1);
    case Wave::Triangle: return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
    case Wave::Sine: break;
  }
  return static_cast<float>(sine(phase));
}

// Phases are kept in 0..1 so the sine's argument stays small (large arguments make
// every call pay for range reduction).
double advance(double phase, double cycles) {
  phase += cycles;
  return phase - std::floor(phase);
}

using synthmodel::lowPass;

Noise seeded(const Params& p) { return Noise(static_cast<std::uint32_t>(p.number("seed", 1, 0, 4294967295.0))); }

void oscillator(const Params& p, std::vector<float>& out, bool sweep) {
  const double f0 = p.number("frequency", sweep ? 900 : 440, 10, 20000);
  if (sweep && !p.j.contains("to")) bad("a sweep needs \"to\" (the end frequency)");
  const double f1 = p.number("to", f0, 10, 20000);
  const double vibrato = p.number("vibrato", sweep ? 0.5 : 0, 0, 12);
  const double vibratoRate = p.number("vibratoRate", 6.5, 0, 50);
  const double grit = p.number("grit", sweep ? 0.15 : 0, 0, 1);
  std::string shape = sweep ? "saw" : "sine";
  if (p.j.contains("wave")) {
    const json& w = p.j["wave"];
    if (!w.is_string() || (w != "sine" && w != "square" && w != "saw" && w != "triangle"))
      bad("\"wave\" is \"sine\", \"square\", \"saw\" or \"triangle\"");
    shape = w.get<std::string>();
  }
  const Wave kind = shape == "square" ? Wave::Square : shape == "saw" ? Wave::Saw : shape == "triangle" ? Wave::Triangle
                                                                                                       : Wave::Sine;
  Noise noise = seeded(p);
  double phase = 0, vibratoPhase = 0;
  // An even glide in pitch: the frequency is multiplied by the same step each sample.
  const double glide = f1 == f0 ? 1 : std::pow(f1 / f0, 1 / (p.seconds * p.rate));
  double f = f0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double fi = f;
    if (vibrato > 0) {
      fi *= std::exp2(vibrato / 12 * sine(vibratoPhase));
      vibratoPhase = advance(vibratoPhase, vibratoRate / p.rate);
    }
    phase = advance(phase, fi / p.rate);
    out[i] = wave(kind, phase) * static_cast<float>(1 - grit) + noise.next() * static_cast<float>(grit);
    f *= glide;
  }
}

void noiseBurst(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  for (float& x : out) x = noise.next();
  if (p.j.contains("to")) {
    // The low-pass glides from "cutoff" to "to" (a rush that opens or closes).
    if (!p.j.contains("cutoff")) bad("a noise gliding \"to\" needs \"cutoff\" (where it starts)");
    const double from = p.number("cutoff", 1000, 20, 20000), to = p.number("to", from, 20, 20000);
    const double glide = std::pow(to / from, 1 / (p.seconds * p.rate));
    double cutoff = from, y = 0;
    for (float& x : out) {
      y += (1 - std::exp(-kTau * std::min(cutoff, 0.45 * p.rate) / p.rate)) * (x - y);
      x = static_cast<float>(y);
      cutoff *= glide;
    }
  } else if (p.j.contains("cutoff")) {
    lowPass(out, p.number("cutoff", 1000, 20, 20000), p.rate);
  }
  if (p.j.contains("highpass")) synthmodel::highPass(out, p.number("highpass", 300, 20, 20000), p.rate);
}

// Adds a decaying ring at `at` seconds (a click, a thump).
void ring(std::vector<float>& out, int rate, double at, double freq, double decay, double amp, double drop = 0) {
  const std::size_t first = static_cast<std::size_t>(std::max(0.0, at * rate));
  const std::size_t n = static_cast<std::size_t>(decay * 8 * rate);
  double phase = 0;
  // exp(-t / decay) and exp(-t / 0.02) by repeated multiplication.
  const double fade = std::exp(-1.0 / (rate * decay)), dropFade = std::exp(-1.0 / (rate * 0.02));
  double level = amp, dropLevel = drop;
  for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
    phase = advance(phase, freq * (1 + dropLevel) / rate);
    out[first + i] += static_cast<float>(level * sine(phase));
    level *= fade;
    dropLevel *= dropFade;
  }
}

void creak(const Params& p, std::vector<float>& out) {
  const double r0 = p.number("frequency", 35, 1, 500);
  const double r1 = p.number("to", r0 * 0.6, 1, 500);
  const double tone = p.number("tone", 700, 50, 8000);
  // "burst": each click also taps a short tick of noise (hard little feet, not a wooden ring).
  const double tick = p.number("burst", 0, 0, 0.05);
  Noise noise = seeded(p);
  for (double t = 0; t < p.seconds;) {
    const double amp = 0.5 + 0.5 * noise.unit();
    ring(out, p.rate, t, tone * (0.9 + 0.2 * noise.unit()), 0.004, amp);
    if (tick > 0) {
      const std::size_t first = static_cast<std::size_t>(t * p.rate), n = static_cast<std::size_t>(4 * tick * p.rate);
      const double fade = std::exp(-1.0 / (tick * p.rate));
      double level = amp;
      for (std::size_t i = 0; i < n && first + i < out.size(); ++i, level *= fade)
        out[first + i] += static_cast<float>(level * noise.next());
    }
    const double rate = r0 * std::pow(r1 / r0, t / p.seconds);
    t += (1 / rate) * (0.7 + 0.6 * noise.unit());  // stick-slip is irregular
  }
}

void heartbeat(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  synthmodel::heartbeat(out, p.rate, p.number("bpm", 60, 10, 240), p.number("frequency", 55, 20, 400), noise);
}

void footstep(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  synthmodel::footstep(out, p.rate, p.number("frequency", 95, 20, 2000), p.number("cutoff", 1200, 20, 20000),
                       p.number("gap", 0.09, 0.01, 1), noise);
}

void hinge(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  const double from = p.number("frequency", 220, 20, 2000);
  synthmodel::hinge(out, p.rate, from, p.number("to", from * 0.8, 20, 2000), p.number("grain", 0.35, 0, 1),
                    p.number("tone", 450, 50, 8000), noise);
}

// "modes": [[Hz, decay seconds, gain], ...]; without it a wooden plank's modes
// above "frequency".
std::vector<synthmodel::Mode> modes(const Params& p) {
  if (!p.j.contains("modes")) {
    const double f = p.number("frequency", 120, 20, 8000);
    return {{f, 0.09, 1.0}, {f * 2.76, 0.05, 0.6}, {f * 5.40, 0.03, 0.4}, {f * 8.93, 0.02, 0.25}};
  }
  const json& list = p.j["modes"];
  if (!list.is_array() || list.empty() || list.size() > 16) bad("\"modes\" is a list of 1..16 [Hz, decay, gain]");
  std::vector<synthmodel::Mode> out;
  for (const json& m : list) {
    if (!m.is_array() || m.size() != 3) bad("a mode is [Hz, decay seconds, gain]");
    out.push_back({jsonread::number(m[0], "a mode's Hz", 10, 20000), jsonread::number(m[1], "a mode's decay", 0.0001, 30),
                   jsonread::number(m[2], "a mode's gain", 0, 10)});
  }
  return out;
}

// A voice's formants: "modes", else an open "ah" whose first formant is "tone" Hz
// (a smaller throat, a child's, sits higher).
std::vector<synthmodel::Mode> formants(const Params& p) {
  if (p.j.contains("modes")) return modes(p);
  const double k = p.number("tone", 800, 200, 3000) / 800;
  return {{800 * k, 0.003, 1.0}, {1150 * k, 0.003, 0.55}, {2900 * k, 0.002, 0.35}, {3900 * k, 0.0015, 0.2}};
}

void voice(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  const double from = p.number("frequency", 220, 40, 3000);
  synthmodel::voice(out, p.rate,
                    {from, p.number("to", from, 40, 3000), p.number("vibrato", 0.3, 0, 12),
                     p.number("vibratoRate", 5.5, 0, 50), p.number("grit", 0.2, 0, 1), p.number("air", 0.2, 0, 1)},
                    formants(p), noise);
}

void knock(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  synthmodel::strike(out, p.rate, 0, modes(p), p.number("burst", 0.004, 0.0001, 1), p.number("cutoff", 3000, 20, 20000),
                     1.0, noise);
}

void breath(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  synthmodel::breath(out, p.rate, p.number("bpm", 14, 1, 120), p.number("tone", 700, 100, 4000), noise);
}

void whisper(const Params& p, std::vector<float>& out) {
  Noise noise = seeded(p);
  synthmodel::whisper(out, p.rate, p.number("frequency", 5, 1, 20), noise);
}

void drone(const Params& p, std::vector<float>& out) {
  const double f = p.number("frequency", 55, 10, 2000);
  const double wobble = p.number("wobble", 0.3, 0, 20);
  const double partials[][2] = {{1, 1}, {1.003, 0.8}, {1.498, 0.4}, {2.01, 0.2}};
  double phases[4] = {0, 0, 0, 0}, wobblePhase = 0;
  for (float& x : out) {
    double s = 0;
    for (int k = 0; k < 4; ++k) {
      s += partials[k][1] * sine(phases[k]);
      phases[k] = advance(phases[k], f * partials[k][0] / p.rate);
    }
    x = static_cast<float>(s * (1 + 0.3 * sine(wobblePhase)));
    wobblePhase = advance(wobblePhase, wobble / p.rate);
  }
}

void render(const json& j, int rate, std::vector<float>& out, int depth);

// Makes `out` a seamless loop of `length` samples. What was rendered past the
// length belongs to the next time round: the `overlap` samples past it are
// crossfaded into the head, and anything later (a tail that rings on) is added
// where it falls in the loop.
void loopAround(std::vector<float>& out, std::size_t length, std::size_t overlap) {
  overlap = std::min(overlap, length / 2);
  if (out.size() < length + overlap) out.resize(length + overlap, 0.0f);
  for (std::size_t i = length + overlap; i < out.size(); ++i) out[i % length] += out[i];
  // An equal-power crossfade, then each short block brought to the level the head and
  // the tail have there (blended as the fade goes): partials that meet out of step
  // would otherwise cancel and dip.
  std::vector<float> faded(overlap);
  for (std::size_t i = 0; i < overlap; ++i) {
    const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    faded[i] = static_cast<float>(std::sin(w * kTau / 4) * out[i] + std::cos(w * kTau / 4) * out[length + i]);
  }
  constexpr std::size_t kBlock = 2048;  // ~90 ms: whole cycles of the lowest drones
  const auto level = [](const float* s, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1)));
  };
  std::vector<double> gains;
  for (std::size_t at = 0; at < overlap; at += kBlock) {
    const std::size_t n = std::min(kBlock, overlap - at);
    const double w = (static_cast<double>(at) + n / 2.0) / static_cast<double>(overlap);
    const double want = w * level(&out[at], n) + (1 - w) * level(&out[length + at], n), got = level(&faded[at], n);
    gains.push_back(got > 0 ? std::clamp(want / got, 0.25, 4.0) : 1.0);
  }
  for (std::size_t i = 0; i < overlap; ++i) {
    const double x = std::clamp((static_cast<double>(i) - kBlock / 2.0) / kBlock, 0.0, static_cast<double>(gains.size() - 1));
    const std::size_t k = std::min(static_cast<std::size_t>(x), gains.size() - 1), k1 = std::min(k + 1, gains.size() - 1);
    out[i] = static_cast<float>(faded[i] * (gains[k] + (gains[k1] - gains[k]) * (x - static_cast<double>(k))));
  }
  out.resize(length);
}

// Brings the peaks of `out` down by `db` while the body keeps its level: the gain
// falls just ahead of each peak (2 ms) and comes back over about 60 ms. Scaled to
// its volume afterwards, the sound is that much denser: as loud for a lower peak.
void limitPeaks(std::vector<float>& out, double db, int rate) {
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  if (peak <= 0 || db <= 0) return;
  const double ceiling = peak * std::pow(10.0, -db / 20);
  const std::size_t n = out.size(), ahead = static_cast<std::size_t>(0.002 * rate) + 1;
  std::vector<double> gain(n);
  for (std::size_t i = 0; i < n; ++i)
    gain[i] = std::min(1.0, ceiling / std::max(1e-12, static_cast<double>(std::abs(out[i]))));
  const double back = 1 - std::exp(-1.0 / (0.06 * rate)), fall = 1 - std::exp(-3.0 / static_cast<double>(ahead));
  for (std::size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1 - gain[i - 1]) * back);
  for (std::size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + (1 - gain[i + 1]) * fall);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(out[i] * gain[i]);
}

// One description rendered at `rate`: raw sound, scaled to a peak of `volume`, shaped
// by the attack and release ramps.
std::vector<float> renderOne(const json& j, int rate, int depth) {
  if (!j.is_object()) bad("a synth description is a JSON object");
  checkKeys(j);
  if (!j.contains("synth") || !j["synth"].is_string()) bad("needs \"synth\": the kind of sound");
  Params p{j, j["synth"].get<std::string>()};
  p.rate = rate;
  std::vector<float> out;
  if (p.kind == "mix") {
    if (depth > 4) bad("mixes nest too deep");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) bad("a mix needs \"layers\"");
    render(j, rate, out, depth);
  } else {
    if (!j.contains("seconds")) bad("needs \"seconds\"");
    p.seconds = p.number("seconds", 1, 0.001, 30);
    // A loop is rendered a crossfade longer than its length (see loopAround).
    const double overlap = p.number("loop", 0, 0, 10);
    out.assign(static_cast<std::size_t>((p.seconds + overlap) * rate), 0.0f);
    if (p.kind == "tone") oscillator(p, out, false);
    else if (p.kind == "sweep") oscillator(p, out, true);
    else if (p.kind == "noise") noiseBurst(p, out);
    else if (p.kind == "creak") creak(p, out);
    else if (p.kind == "heartbeat") heartbeat(p, out);
    else if (p.kind == "footstep") footstep(p, out);
    else if (p.kind == "drone") drone(p, out);
    else if (p.kind == "hinge") hinge(p, out);
    else if (p.kind == "knock") knock(p, out);
    else if (p.kind == "breath") breath(p, out);
    else if (p.kind == "whisper") whisper(p, out);
    else if (p.kind == "voice") voice(p, out);
    else
      bad("unknown synth \"" + p.kind +
          "\" (tone, sweep, noise, creak, hinge, knock, heartbeat, footstep, breath, whisper, voice, drone or mix)");
  }
  const bool loop = j.contains("loop");
  if (loop) {
    if (!j.contains("seconds")) bad("a loop needs \"seconds\" (its length)");
    loopAround(out, static_cast<std::size_t>(p.number("seconds", 1, 0.001, 30) * rate),
               static_cast<std::size_t>(p.number("loop", 0, 0, 10) * rate));
  }
  if (j.contains("limit")) limitPeaks(out, p.number("limit", 0, 0, 24), rate);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  const double volume = p.number("volume", 0.8, 0, 1);
  const double attack = p.number("attack", 0.005, 0, 30);
  const double release = p.number("release", 0.05, 0, 30);
  const double length = static_cast<double>(out.size()) / rate;
  const float scale = peak > 0 ? static_cast<float>(volume / peak) : 0.0f;
  for (float& x : out) x *= scale;
  // The ramps touch only the ends.
  const std::size_t n = out.size();
  const std::size_t rampIn = std::min(n, static_cast<std::size_t>(std::ceil(attack * rate)));
  const std::size_t rampOutFrom = n - std::min(n, static_cast<std::size_t>(std::ceil(release * rate)) + 1);
  auto env = [&](std::size_t i) {
    const double t = static_cast<double>(i) / rate;
    double e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && length - t < release) e = std::min(e, (length - t) / release);
    return static_cast<float>(e);
  };
  if (loop) return out;  // a loop has no ends to ramp
  for (std::size_t i = 0; i < rampIn; ++i) out[i] *= env(i);
  for (std::size_t i = std::max(rampOutFrom, rampIn); i < n; ++i) out[i] *= env(i);
  return out;
}

// One layer of a mix: its samples at its delay, or why it cannot be made.
struct Layer {
  std::size_t at = 0;
  std::vector<float> samples;
  std::exception_ptr failure;
};

Layer renderLayer(const json& layer, int rate, int depth) {
  Layer out;
  try {
    double delay = 0;
    if (layer.is_object() && layer.contains("delay")) {
      delay = jsonread::number(layer["delay"], "a layer's \"delay\"", 0, 30);
    }
    out.at = static_cast<std::size_t>(delay * rate);
    out.samples = renderOne(layer, rate, depth + 1);
  } catch (...) {
    out.failure = std::current_exception();
  }
  return out;
}

// A mix: its layers summed at their delays.
void render(const json& j, int rate, std::vector<float>& out, int depth) {
  const json& list = j["layers"];
  if (list.size() > static_cast<std::size_t>(kMaxMixLayers))
    bad(cat("\"layers\": a mix has at most ", kMaxMixLayers, " layers, this one has ", static_cast<int>(list.size())));
  // The layers are independent, so a top-level mix renders them side by side on a
  // few worker threads (long ambience mixes dominate loading a level); nested mixes
  // render in the worker that meets them. They are summed in their order, so the
  // result, and the error reported for a bad description (the first layer's), are
  // the same as rendering them one after the other.
  std::vector<Layer> layers(list.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < layers.size();) layers[i] = renderLayer(list[i], rate, depth);
  };
  const std::size_t workers =
      depth > 0 ? 1 : std::min<std::size_t>({layers.size(), kSynthWorkers, std::max(1u, std::thread::hardware_concurrency())});
  std::vector<std::thread> pool;
  try {
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: this one renders what the others do not.
  }
  work();
  for (std::thread& t : pool) t.join();
  for (Layer& l : layers) {
    if (l.failure) std::rethrow_exception(l.failure);
    if (out.size() < l.at + l.samples.size()) out.resize(l.at + l.samples.size(), 0.0f);
    for (std::size_t i = 0; i < l.samples.size(); ++i) out[l.at + i] += l.samples[i];
    l.samples = {};
  }
}

// Every description in a sound, counting the layers of its mixes (and theirs).
int partCount(const json& j, int depth) {
  int n = 1;
  if (depth <= 5 && j.is_object() && j.contains("layers") && j["layers"].is_array())
    for (const json& layer : j["layers"]) n += partCount(layer, depth + 1);
  return n;
}

}  // namespace

std::unique_ptr<AudioClip> synthesize(const std::string& text, std::string& error, const std::string& fallbackName) {
  try {
    const json j = jsonread::parse(text);
    if (!j.is_object()) bad("a synth description is a JSON object");
    const int rate = j.contains("rate") ? jsonread::integer(j["rate"], "\"rate\" (Hz)", 8000, 48000) : 22050;
    if (const int parts = partCount(j, 0); parts > kMaxSynthParts)
      bad(cat("\"layers\": a sound is made of at most ", kMaxSynthParts, " descriptions, this one of ", parts));
    auto samples = synthcache::find(text);
    if (!samples) {
      samples = std::make_shared<const std::vector<float>>(renderOne(j, rate, 0));
      synthcache::keep(text, samples);
    }
    auto clip = std::make_unique<AudioClip>(1, rate, *samples);
    clip->setName(j.contains("name")        ? jsonread::string(j["name"], "\"name\"")
                  : !fallbackName.empty() ? fallbackName
                                          : j["synth"].get<std::string>());
    return clip;
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = jsonread::reason(e);
  }
  return nullptr;
}

}  // namespace hm
