#pragma once
// A sound output that mixes in software into a stereo float buffer: headless runs
// render through it (--audio-out), tests listen through it. It follows the model of
// the OpenAL Soft output sample for sample where it can (measured on OpenAL Soft
// 1.19 with its wave-file backend, stereo, no HRTF):
//
//  - distance: inverse distance, clamped (AL_INVERSE_DISTANCE_CLAMPED, rolloff 1):
//    g = ref / (ref + (clamp(d, ref, max) - ref)); the source gain times g is kept
//    within 0..1, then times the global volume;
//  - panning: a mono source's direction in the listener's frame is encoded in first
//    order ambisonics (front azimuths widened by 1.5, as OpenAL does for two
//    speakers) and decoded for two speakers:
//      L,R = 0.5 W ± 0.288675 Y + 0.0552306 X   (W = 1, Y = √3·left, X = √3·front),
//    each kept at or under 1. A source on the listener plays as if straight ahead;
//  - size (AL_SOURCE_RADIUS): a source of radius r at distance d spreads over
//    2·asin(r/d), or 2π − π·d/r inside it; the spread scales W by √(1 + s/2π) and
//    the first order by (1 + cos(s/2))/2 as much again;
//  - mostly flat sources (spatialBlend < 0.5) play at the listener, as the OpenAL
//    output places them; stereo clips play their two channels as two sources at
//    ±30°; pitch is its magnitude (forwards only, at least 0.01); samples are read
//    with linear interpolation; gain changes ramp over 64 samples;
//  - at most 64 voices sound at once; the newest beyond them are not heard.
//
// After the mix a peak limiter keeps every sample at or under kCeiling (−1 dBFS):
// the gain falls at once to what a peak needs and recovers over about 80 ms.
#include <cstddef>
#include <map>
#include "platform/audio/audio_output.h"

namespace hm {

// Left and right gains of one mono source.
struct PanGains {
  float left = 0, right = 0;
};

// Where a source sits as the listener hears it.
struct Placement {
  Vec3 listenerPosition{0, 0, 0};
  Quat listenerRotation{1, 0, 0, 0};
  Vec3 position{0, 0, 0};
  bool positional = true;  // false: at the listener
  float minDistance = 1;
  float maxDistance = 500;
  float radius = 0;
};

// The speaker gains the model above gives a source of gain 1 (before the global volume).
PanGains speakerGains(const Placement& p);

class SoftwareMixer final : public AudioOutput {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  static constexpr int kMaxVoices = 64;
  static constexpr float kCeiling = 0.89125094f;  // −1 dBFS

  explicit SoftwareMixer(int sampleRate = kDefaultSampleRate);

  int sampleRate() const { return sampleRate_; }
  // Mixes the next `frames` stereo frames into `out` (2 × frames floats, L R L R …),
  // overwriting it, and moves every sounding voice on by as much.
  void render(float* out, std::size_t frames);
  std::size_t soundingVoices() const { return voices_.size(); }

  void start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, double offset) override;
  void stop(VoiceId voice) override;
  void pause(VoiceId voice, bool paused) override;
  void seek(VoiceId voice, double seconds) override;
  void setGain(VoiceId voice, float gain) override;
  void setPitch(VoiceId voice, float pitch) override;
  void setLoop(VoiceId voice, bool loop) override;
  void setPosition(VoiceId voice, Vec3 position, float spatialBlend) override;
  void setListener(Vec3 position, Quat rotation) override;
  void setMasterGain(float gain) override;

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double frame = 0;  // read position in the clip's frames
    VoiceSettings settings;
    bool paused = false;
    bool ramped = false;          // false until its first block: it starts at its gains
    PanGains current[2];          // per clip channel (a mono clip uses the first)
  };
  PanGains target(const Voice& v, int channel, float channelAngle) const;
  // Mixes one voice into `out`; false when it has run off its clip's end.
  bool mix(Voice& v, float* out, std::size_t frames);
  void limit(float* out, std::size_t frames);

  int sampleRate_;
  std::map<VoiceId, Voice> voices_;  // in start order: the mix adds up the same way every time
  Vec3 listenerPosition_{0, 0, 0};
  Quat listenerRotation_{1, 0, 0, 0};
  float master_ = 1;
  float limiterGain_ = 1;
  float limiterRelease_;  // per-sample step of the recovery
};

}  // namespace hm
