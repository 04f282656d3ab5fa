#pragma once
// The sound state of the engine: the sources that are sounding, the listener, and a
// record of every sound started (tests assert on it). Playback positions advance in
// real time in the present step of the frame, times each source's pitch; while the
// global pause (Engine::audio()) is on, every position stands still.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/audio/audio_output.h"
#include "platform/core/life.h"
#include "platform/core/module.h"

namespace hm {

class AudioListener;
class AudioSource;
class Engine;

struct StartedSound {
  enum class Kind { Play, OneShot, AtPoint };  // play(), playOneShot(), playClipAtPoint()
  std::string clip;        // the clip's name
  std::string object;      // path of the source's object
  Vec3 position{0, 0, 0};  // world position at the start
  double time = 0;         // scaled game time at the start
  std::int64_t frame = 0;
  float volume = 1;
  Kind kind = Kind::Play;
  bool oneShot() const { return kind != Kind::Play; }
};

class AudioModule : public EngineModule {
 public:
  static constexpr std::size_t kRecordLimit = 4096;  // oldest entries are dropped

  explicit AudioModule(Engine& engine);
  ~AudioModule() override;
  void present(float realDt) override;

  // The device seam; the null output until a backend sets one.
  void setOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() { return *output_; }

  const std::deque<StartedSound>& startedSounds() const { return started_; }
  void clearStartedSounds() { started_.clear(); }
  int startedCount(std::string_view clip) const;  // entries with this clip name

  std::size_t soundingSources() const { return sources_.size() - holes_; }
  AudioListener* listener() const;
  Engine& engine() const { return engine_; }

  // Source and listener side.
  VoiceId newVoice() { return nextVoice_++; }
  void activate(AudioSource& source);
  void deactivate(AudioSource& source);
  void record(StartedSound sound);
  void setListener(AudioListener* listener);
  bool paused() const;  // the global pause

 private:
  void compact();
  Engine& engine_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<AudioSource*> sources_;
  std::size_t holes_ = 0;
  VoiceId nextVoice_ = 1;
  std::deque<StartedSound> started_;
  AudioListener* listener_ = nullptr;
  LifeRef listenerLife_;
  float lastMasterGain_ = -1;
  Vec3 lastListenerPosition_{0, 0, 0};
  Quat lastListenerRotation_{0, 0, 0, 0};
};

}  // namespace hm
