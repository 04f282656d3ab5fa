#pragma once
// The sound source component "AudioSource": plays its clip (once or looping), one-shot
// clips over it, pauses and resumes. With playOnAwake it starts each time its object
// becomes active. Volume is kept within 0..1 on every set.
//
//   {"type": "AudioSource", "clip": "sounds/drone.json", "loop": true, "volume": 0.3}
#include <vector>
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/core/component.h"

namespace hm {

class AudioSource : public Component {
 public:
  // The size of one-shots (playOneShot, playClipAtPoint), in metres: a one-shot
  // started on the listener stays within about 2.6 dB left to right while the
  // player walks 2 m away from it, and one 10 m off is still heard from its side.
  static constexpr float kOneShotRadius = 4;

  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 flat .. 1 positional
  float minDistance = 1;
  float maxDistance = 500;

  static void describe(Describe<AudioSource>& d);

  float volume() const;
  void setVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void setPitch(float p);   // clamped to -3..3; negative plays backwards

  // Starts the clip from the beginning (or from a position set with setTime while
  // stopped); a clip already playing starts over.
  void play();
  void stop();     // the clip and every one-shot
  void pause();
  void unPause();
  // Plays `clip` once over whatever the source plays, at volume × `volumeScale`.
  void playOneShot(AudioClip* oneShot, float volumeScale = 1);
  // The clip or a one-shot is sounding (not paused by pause()).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position of the clip in seconds.
  float time() const;
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The audio module's step: moves the playback positions by `realDt` (unless
  // paused) and ends what has finished. False when nothing sounds any more.
  bool advance(float realDt, bool globalPause);

 private:
  friend class AudioModule;
  friend AudioSource* playClipAtPoint(Engine& engine, AudioClip* clip, Vec3 position, float volume);

  struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    double position = 0;
    float scale = 1;
    float sentGain = -1;
  };

  void startPlaying(StartedSound::Kind kind);
  bool canPlay(const char* call, const AudioClip* c);
  Voice startVoice(const AudioClip& c, float scale, bool looping, double offset, float radius);
  VoiceSettings settings(float scale, bool looping, float radius) const;
  void syncOutput(bool globalPause);
  AudioModule* audio();

  float volume_ = 1;
  float pitch_ = 1;
  Voice main_;
  bool mainPlaying_ = false;
  bool paused_ = false;
  bool outputPaused_ = false;
  bool sentLoop_ = false;
  float sentPitch_ = 1;
  Vec3 sentPosition_{0, 0, 0};
  double startAt_ = 0;
  std::vector<Voice> oneShots_;
  bool removeWhenDone_ = false;  // the temporary object of playClipAtPoint (its clip is a one-shot)
  bool warnedNoClip_ = false;
  bool warnedInactive_ = false;
  AudioModule* module_ = nullptr;
  int moduleSlot_ = -1;
};

// Plays `clip` once at `position` on a temporary object "One shot audio", which
// removes itself when the clip has ended. Null (with a warning) without a clip.
AudioSource* playClipAtPoint(Engine& engine, AudioClip* clip, Vec3 position, float volume = 1);

}  // namespace hm
