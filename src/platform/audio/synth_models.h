#pragma once
// Physically informed sound models behind the synthesiser's kinds: plain signal
// code (no descriptions, no JSON). Each model adds into or fills `out`, a mono
// buffer at `rate` Hz already sized to the sound's length; the synthesiser scales
// the result to its peak afterwards, so only relative levels matter here.
//
// - Modal bodies: a few damped resonators (frequency, decay, gain) that an
//   excitation rings, as wood, steel or a chest does when struck.
// - Hinge: stick-slip friction; the pin sticks, slips and sticks again at a slip
//   rate that wanders, and each slip rings the hinge and the door's wooden body.
// - Breath and whisper: noise shaped by vowel-like resonances and slow envelopes.
#include <cstdint>
#include <vector>

namespace hm::synthmodel {

// Small deterministic noise source, independent of the game's random numbers.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  float next() {  // -1..1
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ / 2147483647.5 - 1.0);
  }
  float unit() { return next() * 0.5f + 0.5f; }

 private:
  std::uint32_t s_;
};

struct Mode {
  double frequency;  // Hz
  double decay;      // seconds to fall to 1/e
  double gain;       // ring amplitude for a unit impulse
};

// `in` rung through the modes (summed); the result is as long as `in`.
std::vector<float> resonate(const std::vector<float>& in, const std::vector<Mode>& modes, int rate);

// One-pole filters in place.
void lowPass(std::vector<float>& s, double cutoff, int rate);
void highPass(std::vector<float>& s, double cutoff, int rate);

// A strike at `at` seconds: a noise burst of `burst` seconds, low-passed at
// `cutoff`, rung through `modes`, plus a little of the burst itself (the contact).
// Added into `out` at `amp`.
void strike(std::vector<float>& out, int rate, double at, const std::vector<Mode>& modes, double burst, double cutoff,
            double amp, Noise& noise);

// A hinge groaning for the length of `out`: slip rate gliding from `from` to `to`
// Hz (the pitch heard), `grain` 0..1 how irregular the slips are, `body` the
// wooden body's main resonance in Hz.
void hinge(std::vector<float>& out, int rate, double from, double to, double grain, double body, Noise& noise);

// A heel then a toe on a board ringing at `board` Hz: `cutoff` the scuff's
// brightness, `gap` seconds from heel to toe.
void footstep(std::vector<float>& out, int rate, double board, double cutoff, double gap, Noise& noise);

// Heart sounds (lub-dub) at `bpm`, the chest ringing at `low` Hz.
void heartbeat(std::vector<float>& out, int rate, double bpm, double low, Noise& noise);

// Breathing at `perMinute` breaths, the throat's resonance near `formant` Hz.
void breath(std::vector<float>& out, int rate, double perMinute, double formant, Noise& noise);

// Whispered syllables at `syllables` per second in short phrases.
void whisper(std::vector<float>& out, int rate, double syllables, Noise& noise);

// A voice: glottal pulses whose pitch glides from `from` to `to` Hz (with `vibrato`
// semitones at `vibratoRate` Hz), sung through the vocal tract's `formants`.
// `rough` 0..1 makes each period a little different and every other one weaker (the
// rasp of a scream or a sob), `air` 0..1 how much breath goes with the tone.
struct VoiceShape {
  double from, to, vibrato, vibratoRate, rough, air;
};
void voice(std::vector<float>& out, int rate, const VoiceShape& shape, const std::vector<Mode>& formants, Noise& noise);

}  // namespace hm::synthmodel
