#pragma once
// The seam to a sound device. The audio module keeps the state of every sound (what
// plays, where, how loud, how far along) and tells an output what changed; headless
// runs use the null output, the desktop build plugs in one that really plays.
#include <cstdint>
#include "platform/base/math.h"

namespace hm {

class AudioClip;

using VoiceId = std::uint32_t;  // one playing sound; never reused within an engine

struct VoiceSettings {
  float gain = 1;           // the source's volume times a one-shot's scale (0..1)
  float pitch = 1;
  bool loop = false;
  Vec3 position{0, 0, 0};   // world position of the source
  float spatialBlend = 0;   // 0 flat, 1 fully positional
  float minDistance = 1;
  float maxDistance = 500;
  // The source's size in metres: heard from all round within it, narrowing to a
  // point further off (0: a point). One-shots have one, so that a sound started
  // on the listener does not swing into one ear when the player steps away.
  float radius = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `offset`: seconds into the clip to begin at.
  virtual void start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, double offset) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void pause(VoiceId voice, bool paused) = 0;
  virtual void seek(VoiceId voice, double seconds) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  virtual void setPosition(VoiceId voice, Vec3 position, float spatialBlend) = 0;
  virtual void setListener(Vec3 position, Quat rotation) = 0;
  virtual void setMasterGain(float gain) = 0;  // the global volume, 0..1
};

// Plays nothing (headless runs, tests).
class NullAudioOutput final : public AudioOutput {
 public:
  void start(VoiceId, const AudioClip&, const VoiceSettings&, double) override {}
  void stop(VoiceId) override {}
  void pause(VoiceId, bool) override {}
  void seek(VoiceId, double) override {}
  void setGain(VoiceId, float) override {}
  void setPitch(VoiceId, float) override {}
  void setLoop(VoiceId, bool) override {}
  void setPosition(VoiceId, Vec3, float) override {}
  void setListener(Vec3, Quat) override {}
  void setMasterGain(float) override {}
};

}  // namespace hm
