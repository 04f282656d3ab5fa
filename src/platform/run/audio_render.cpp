/*
 * Mixes sound in software and writes it to a file, for a whole headless run or for one sound by
 * itself. For a run, open() hands a mixer to the engine, frame() pulls from it the samples each
 * engine frame is due, and finish() closes the file before summary() reports on it. The same
 * blocks that are written also feed the loudness meter. renderSound() needs no engine frames: it
 * drives a mixer of its own in fixed blocks.
 */
#include "platform/run/audio_render.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <regex>
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/software_mixer.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/run/app.h"

namespace hm {

RunAudioRender::RunAudioRender() = default;
RunAudioRender::~RunAudioRender() = default;

bool RunAudioRender::open(Engine& engine, const std::string& path, std::string& error) {
  AudioModule* audio = engine.module<AudioModule>();
  if (!audio) {
    error = "this engine has no sound";
    return false;
  }
  // The file is opened before the mixer is plugged in, so a path that cannot be opened leaves the
  // engine's output as it was.
  if (!path.empty() && !file_.open(path, kSampleRate, 2, error)) return false;
  path_ = path;
  auto mixer = std::make_unique<SoftwareMixer>(kSampleRate);
  // The plain pointer is taken before ownership moves to the audio module, so frame() may be
  // called only while the engine still holds this mixer.
  mixer_ = mixer.get();
  audio->setOutput(std::move(mixer));
  return true;
}

bool RunAudioRender::frame(double seconds, std::string& error) {
  if (!mixer_) return true;
  // Whole samples up to the end of this frame, so fractions never pile up.
  seconds_ += seconds;
  // Rounding the running total, not each frame, keeps sound and frames in step: at 1/144 s the
  // ends are 333, 667 and 1000, so the blocks hold 333, 334 and 333 samples per channel.
  const auto end = static_cast<std::int64_t>(std::llround(seconds_ * kSampleRate));
  const auto frames = static_cast<std::size_t>(std::max<std::int64_t>(end - written_, 0));
  written_ = end;
  if (frames == 0) return true;
  block_.resize(2 * frames);
  mixer_->render(block_.data(), frames);
  meter_.add(block_.data(), frames);
  if (path_.empty()) {
    kept_.insert(kept_.end(), block_.begin(), block_.end());
    return true;
  }
  return file_.write(block_.data(), frames, error);
}

bool RunAudioRender::finish(std::string& error) { return file_.close(error); }

namespace {

std::string describe(const std::string& path, const measure::LoudnessMeter& meter) {
  char line[160];
  // The floor of -99 keeps the reading for silence a plain number, and the path is joined outside
  // the buffer so a long one is not cut.
  std::snprintf(line, sizeof line, ": %.1f s, %.1f LUFS integrated, peak %.1f dBFS", meter.seconds(),
                std::max(meter.integrated(), -99.0), std::max(meter.peakDb(), -99.0));
  return "wrote " + (path.empty() ? std::string("memory") : path) + line;
}

// A content path, the name of a file in sounds/ (letters, digits, _ and -), or an
// inline description ("{...}", as a scene field may hold one).
std::string soundSource(const std::string& name) {
  if (std::regex_match(name, std::regex("[A-Za-z0-9_-]+"))) return "sounds/" + name + ".json";
  return name;
}

}  // namespace

std::string RunAudioRender::summary() const { return describe(path_, meter_); }

int renderSound(const AppOptions& options) {
  EngineOptions eo;
  eo.contentDir = options.contentDir;
  eo.headless = true;
  Engine engine(eo);
  engine.log().setSink(options.logToStdout ? Log::Sink::StandardOutput : Log::Sink::StandardError);
  std::string error;
  const std::string source = soundSource(options.renderSound);
  AudioClip* clip = engine.assets().load<AudioClip>(source, error);
  if (!clip || clip->placeholder()) {
    std::cerr << "hollowmay: no sound " << options.renderSound
              << (error.empty() ? " (" + source + " is not in the content)" : ": " + error) << '\n';
    return kExitBadArguments;
  }
  SoftwareMixer mixer(RunAudioRender::kSampleRate);
  SoundFileWriter file;
  if (!file.open(options.audioOut, mixer.sampleRate(), 2, error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitBadArguments;
  }
  VoiceSettings flat;
  flat.loop = options.frames.has_value();
  mixer.start(1, *clip, flat, 0);
  measure::LoudnessMeter meter(mixer.sampleRate(), 2);
  constexpr std::size_t kBlock = RunAudioRender::kSampleRate / 60;
  std::vector<float> block(2 * kBlock);
  const std::int64_t frames = options.frames.value_or(0);
  // With a frame count the looping sound fills exactly that many blocks of 800 samples per
  // channel; without one, blocks follow until no voice sounds, so the last may end in silence.
  for (std::int64_t f = 0; options.frames ? f < frames : mixer.soundingVoices() > 0; ++f) {
    mixer.render(block.data(), kBlock);
    meter.add(block.data(), kBlock);
    if (!file.write(block.data(), kBlock, error)) {
      std::cerr << "hollowmay: " << error << '\n';
      return kExitBadArguments;
    }
  }
  if (!file.close(error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitBadArguments;
  }
  std::cout << describe(options.audioOut, meter) << '\n';
  return kExitOk;
}

}  // namespace hm
