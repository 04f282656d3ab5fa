#pragma once
// The sound of a headless run, rendered to a file (--audio-out): a software mixer
// becomes the audio module's output and mixes each fixed frame's share of samples
// right after the frame, so the file holds what the player would have heard, in
// step with the frames, the same samples for the same run. And one sound on its own
// (--render-sound).
#include <memory>
#include <string>
#include <vector>
#include "platform/audio/audio_measure.h"
#include "platform/audio/sound_file.h"

namespace hm {

class Engine;
class SoftwareMixer;

class RunAudioRender {
 public:
  // Samples of the file; the mixer runs at this rate.
  static constexpr int kSampleRate = 48000;

  RunAudioRender();
  ~RunAudioRender();

  // Plugs the mixer into `engine`'s audio module and opens `path` (empty: keep the
  // samples in memory only, see samples()). False with `error` when the file cannot
  // be made.
  bool open(Engine& engine, const std::string& path, std::string& error);
  // After each engine frame of `seconds`: mixes that much sound.
  bool frame(double seconds, std::string& error);
  bool finish(std::string& error);
  // "wrote FILE: 12.3 s, −16.1 LUFS integrated, peak −1.0 dBFS"
  std::string summary() const;

  // Everything rendered so far, when open() was given no file.
  const std::vector<float>& samples() const { return kept_; }

 private:
  SoftwareMixer* mixer_ = nullptr;  // owned by the engine's audio module
  SoundFileWriter file_;
  std::string path_;
  measure::LoudnessMeter meter_{kSampleRate, 2};
  std::vector<float> block_, kept_;
  double seconds_ = 0;
  std::int64_t written_ = 0;  // frames
};

// renderSound (app.h) plays options.renderSound (a content path such as
// "sounds/menu_click.json", a file name in sounds/ without its extension, or an
// inline description) once at full volume at the listener into options.audioOut;
// with options.frames, that many frames of 1/60 s with the sound looping.

}  // namespace hm
