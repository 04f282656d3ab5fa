/*
 * Mixes the playing voices into interleaved stereo and holds the sum to a ceiling. Calls such as
 * start() and setGain() only edit a table of voices, the listener or the master gain; render()
 * reads these, turning each unpaused voice's settings into left and right gains once per block and
 * gliding to them from the previous block's gains. A voice that reaches its end is dropped here,
 * so a later call may name an id that is gone, and it is ignored. The limiter's gain carries over
 * from block to block.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>
#include "platform/audio/audio_clip.h"

namespace hm {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2 * kPi;
constexpr float kNear = 1e-5f;  // closer than this a source is on the listener
constexpr std::size_t kRamp = 64;

// First-order ambisonic decode for two speakers, for a direction given by its
// azimuth (radians, + to the left) and elevation, with a spread in radians.
PanGains decode(float azimuth, float elevation, float spread) {
  // 30° becomes 45°, and from 60° on the front half sits at 90°, where at ear height and without
  // spread the far speaker is silent. Angles behind stay as they are, so the halves meet at 90°.
  if (std::abs(azimuth) <= kPi / 2)  // the front half widened towards the speakers
    azimuth = std::copysign(std::min(std::abs(azimuth) * 1.5f, kPi / 2), azimuth);
  const float x = std::cos(azimuth) * std::cos(elevation);
  const float y = std::sin(azimuth) * std::cos(elevation);
  float w0 = 1, w1 = 1;
  // A full spread of 2π makes w1 zero, leaving both speakers at 0.5 · √2 = 0.71 whatever the
  // direction.
  if (spread > 0) {
    const float scale = std::sqrt(1 + spread / kTau);
    w0 = scale;
    w1 = 0.5f * (std::cos(spread * 0.5f) + 1) * scale;
  }
  constexpr float kSqrt3 = 1.7320508f;
  const float W = w0, Y = kSqrt3 * y * w1, X = kSqrt3 * x * w1;
  return {std::min(0.5f * W + 0.288675135f * Y + 0.0552305643f * X, 1.0f),
          std::min(0.5f * W - 0.288675135f * Y + 0.0552305643f * X, 1.0f)};
}

float attenuation(float distance, float minDistance, float maxDistance) {
  // Within the minimum distance the gain is 1. With limits 1 and 500, 4 m gives 0.25 and anything
  // past 500 m stays at 0.002. The floor of 0.01 prevents a division by zero, and raising the
  // maximum to `ref` keeps the clamp's bounds in order.
  const float ref = std::max(minDistance, 0.01f);
  const float d = std::clamp(distance, ref, std::max(maxDistance, ref));
  return ref / d;  // ref / (ref + rolloff · (d − ref)) with rolloff 1
}

float safeGain(float g) { return std::isnan(g) ? 0.0f : std::clamp(g, 0.0f, 1.0f); }

}  // namespace

PanGains speakerGains(const Placement& p) {
  // A flat sound gets distance 0, so it comes from the front without attenuation.
  Vec3 v = p.positional ? p.position - p.listenerPosition : Vec3(0, 0, 0);
  const float distance = length(v);
  float right = 0, up = 0, front = 1;
  if (distance > kNear) {
    right = dot(v, rotate(p.listenerRotation, axis::right)) / distance;
    up = dot(v, rotate(p.listenerRotation, axis::up)) / distance;
    front = dot(v, rotate(p.listenerRotation, axis::forward)) / distance;
  }
  float spread = 0;
  // With radius 4 the spread is 2π on the listener, 1.5π at 2 m and π at 4 m, where the second
  // formula also gives π, so crossing the edge makes no jump. At 8 m it is π/3.
  if (p.radius > distance)
    spread = kTau - distance / p.radius * kPi;
  else if (distance > kNear && p.radius > 0)
    spread = 2 * std::asin(p.radius / distance);
  // Rounding can push `up` just past 1, where asin would give NaN.
  PanGains g = decode(std::atan2(-right, front), std::asin(std::clamp(up, -1.0f, 1.0f)), spread);
  const float a = attenuation(distance, p.minDistance, p.maxDistance);
  return {g.left * a, g.right * a};
}

// The release has a time constant of 80 ms: at 48000 Hz it closes about 0.00026 of the gap to full
// gain per frame. The formula reads sampleRate_, so that member has to be declared first.
SoftwareMixer::SoftwareMixer(int sampleRate)
    : sampleRate_(std::max(sampleRate, 1000)),
      limiterRelease_(1 - std::exp(-1.0f / (0.08f * static_cast<float>(sampleRate_)))) {}

void SoftwareMixer::start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, double offset) {
  // Erased first, so a restarted id does not count towards the limit. When the table is full the
  // new sound is dropped and the running ones stay.
  voices_.erase(voice);
  if (voices_.size() >= kMaxVoices) return;
  Voice v;
  v.clip = &clip;
  v.settings = settings;
  // Positions count the clip's frames, not the output's: 0.5 s at 44100 Hz is 22050.
  v.frame = std::max(offset, 0.0) * clip.sampleRate();
  voices_.emplace(voice, v);
}

void SoftwareMixer::stop(VoiceId voice) { voices_.erase(voice); }

void SoftwareMixer::pause(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SoftwareMixer::seek(VoiceId voice, double seconds) {
  if (auto it = voices_.find(voice); it != voices_.end())
    it->second.frame = std::max(seconds, 0.0) * it->second.clip->sampleRate();
}

void SoftwareMixer::setGain(VoiceId voice, float gain) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.gain = gain;
}

void SoftwareMixer::setPitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.pitch = pitch;
}

void SoftwareMixer::setLoop(VoiceId voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.loop = loop;
}

void SoftwareMixer::setPosition(VoiceId voice, Vec3 position, float spatialBlend) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.settings.position = position;
    it->second.settings.spatialBlend = spatialBlend;
  }
}

void SoftwareMixer::setListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

void SoftwareMixer::setMasterGain(float gain) { master_ = safeGain(gain); }

// The gains of one channel of a voice: `channel` < 0 for a mono clip, else the
// channel of a stereo clip at `channelAngle` (radians, + to the left).
PanGains SoftwareMixer::target(const Voice& v, int channel, float channelAngle) const {
  const VoiceSettings& s = v.settings;
  const Placement p{listenerPosition_, listenerRotation_, s.position, s.spatialBlend >= 0.5f,
                    s.minDistance, s.maxDistance, s.radius};
  PanGains g;
  if (channel < 0) {
    g = speakerGains(p);
  } else {
    // A stereo clip keeps its channels at fixed angles; its place in the world changes only the
    // level.
    const float distance = p.positional ? length(p.position - p.listenerPosition) : 0.0f;
    const float a = attenuation(distance, p.minDistance, p.maxDistance);
    g = decode(channelAngle, 0, 0);
    g = {g.left * a, g.right * a};
  }
  // Gain and attenuation are both within 0..1, so their product is too, as OpenAL keeps it.
  const float gain = safeGain(s.gain) * master_;
  return {g.left * gain, g.right * gain};
}

// Adds one voice to `out` and returns false when the voice is to be dropped.
bool SoftwareMixer::mix(Voice& v, float* out, std::size_t frames) {
  const AudioClip& clip = *v.clip;
  const std::size_t length = clip.frames();
  const int channels = clip.channels();
  if (length == 0 || channels <= 0) return v.settings.loop;
  const bool stereo = channels == 2;
  PanGains to[2];
  if (stereo) {
    to[0] = target(v, 0, kPi / 6);
    to[1] = target(v, 1, -kPi / 6);
  } else {
    to[0] = target(v, -1, 0);
  }
  // A new voice begins at its target gains, as ramping in would soften its attack.
  if (!v.ramped) {
    v.current[0] = to[0];
    v.current[1] = to[1];
    v.ramped = true;
  }
  // A 44100 Hz clip at pitch 1 moves 0.91875 frames per output frame at 48000 Hz. The double comes
  // first, so the rates are not divided as integers.
  const double step =
      std::max(std::abs(static_cast<double>(v.settings.pitch)), 0.01) * clip.sampleRate() / sampleRate_;
  const std::vector<float>& data = clip.samples();
  const auto sample = [&](std::size_t f, int c) -> float {
    if (channels <= 2) return data[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    float sum = 0;  // more channels than two are mixed down, as the OpenAL output does
    for (int k = 0; k < channels; ++k) sum += data[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(k)];
    return sum / static_cast<float>(channels);
  };
  // A block under 64 frames ramps over its whole length, so the target is reached by its end,
  // where it is stored as the next start.
  const std::size_t ramp = std::min(kRamp, frames);
  const int used = stereo ? 2 : 1;
  for (std::size_t i = 0; i < frames; ++i) {
    if (v.frame >= static_cast<double>(length)) {
      if (!v.settings.loop) return false;
      // Keeps the fraction, and also copes with a step longer than the clip.
      v.frame = std::fmod(v.frame, static_cast<double>(length));
    }
    const std::size_t i0 = static_cast<std::size_t>(v.frame);
    const float t = static_cast<float>(v.frame - static_cast<double>(i0));
    // On the last frame a loop blends into frame 0, while a single play fades towards silence: at
    // 99.25 of 100 frames the result is 0.75 of the last frame plus 0.25 of frame 0 or of nothing.
    const bool hasNext = i0 + 1 < length || v.settings.loop;
    const std::size_t i1 = i0 + 1 < length ? i0 + 1 : 0;
    const float k = i < ramp ? static_cast<float>(i + 1) / static_cast<float>(ramp) : 1.0f;
    for (int c = 0; c < used; ++c) {
      const float a = sample(i0, c);
      const float b = hasNext ? sample(i1, c) : 0.0f;
      const float x = a + (b - a) * t;
      const PanGains& from = v.current[c];
      out[2 * i] += x * (from.left + (to[c].left - from.left) * k);
      out[2 * i + 1] += x * (from.right + (to[c].right - from.right) * k);
    }
    v.frame += step;
  }
  v.current[0] = to[0];
  v.current[1] = to[1];
  return true;
}

void SoftwareMixer::limit(float* out, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    const float peak = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // The gain drops within the same frame, so no peak passes the ceiling, and recovers slowly: a
    // peak of twice the ceiling gives 0.5, then about 0.50013 a frame later at 48000 Hz. Both
    // channels share it, which keeps their balance.
    limiterGain_ = std::min(needed, limiterGain_ + (1 - limiterGain_) * limiterRelease_);
    out[2 * i] *= limiterGain_;
    out[2 * i + 1] *= limiterGain_;
  }
}

void SoftwareMixer::render(float* out, std::size_t frames) {
  // mix() adds to the buffer, so it must start at zero. `out` needs room for 2 · frames floats.
  std::fill(out, out + 2 * frames, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A paused voice is passed over whole, so it resumes at the same frame and glides on from its
    // last gains.
    if (v.paused) {
      ++it;
      continue;
    }
    it = mix(v, out, frames) ? std::next(it) : voices_.erase(it);
  }
  limit(out, frames);
}

}  // namespace hm
