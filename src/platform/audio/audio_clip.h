#pragma once
// Sound clips (asset kind "AudioClip"): float samples, interleaved by channel. A clip
// comes from a WAV file (PCM, 8 or 16 bits, mono or stereo), an Ogg Vorbis file, or a
// short synth description (inline in a scene field or a .json file; see synth.h). A
// sound file that is missing loads as a silent placeholder with one warning, so a
// scene never fails for want of a sound; a damaged one is refused with its problem.
#include <memory>
#include <string>
#include <vector>
#include "platform/base/asset.h"

namespace hm {

class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AudioClip";

  AudioClip(int channels, int sampleRate, std::vector<float> samples)
      : channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }  // -1..1, interleaved
  std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  float length() const {  // seconds
    return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate_) : 0.0f;
  }
  float peak() const;  // largest absolute sample
  // Stands in for a sound file that could not be found.
  bool placeholder() const { return placeholder_; }

  static std::unique_ptr<AudioClip> silence(float seconds, int sampleRate = 8000);

 private:
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
  bool placeholder_ = false;
  friend std::unique_ptr<AudioClip> loadAudioClip(AssetStore& store, const std::string& source,
                                                  std::string& error);
};

// Decoders over a whole file's bytes. Null with `error` set (one line, no file name)
// when the data is not what it should be.
std::unique_ptr<AudioClip> decodeWav(const std::string& bytes, std::string& error);
std::unique_ptr<AudioClip> decodeOgg(const std::string& bytes, std::string& error);

// Loads the content file `source` by its extension (.wav, .ogg, or .json for a synth
// description). A missing file gives a silent placeholder and one warning naming it.
std::unique_ptr<AudioClip> loadAudioClip(AssetStore& store, const std::string& source, std::string& error);

}  // namespace hm
