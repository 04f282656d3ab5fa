/*
 * Turns an asset source into a sound clip. Inline text goes straight to the synthesiser, while a
 * file name is resolved, checked for existence and handed to the decoder its extension selects.
 * Failures come back as null with an error naming the source, except that a missing file yields
 * silence.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include "platform/audio/synth.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace hm {

namespace {
constexpr float kPlaceholderSeconds = 1.0f;

std::string extensionOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative char values, which
  // non-ASCII bytes can be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}
}  // namespace

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

// Negative lengths clamp to zero frames. One second at 8000 Hz gives 8000 mono samples.
std::unique_ptr<AudioClip> AudioClip::silence(float seconds, int sampleRate) {
  const auto frames = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
  return std::make_unique<AudioClip>(1, sampleRate, std::vector<float>(frames, 0.0f));
}

std::unique_ptr<AudioClip> loadAudioClip(AssetStore& store, const std::string& name, std::string& error) {
  // Existence is tested before the extension, so a missing file gets the placeholder even if its
  // extension is unsupported.
  if (!store.exists(name)) {
    store.log().warning("sound file '" + name + "' is missing; a silent clip stands in for it");
    auto clip = AudioClip::silence(kPlaceholderSeconds);
    clip->placeholder_ = true;
    clip->setName(std::filesystem::path(name).stem().string());
    return clip;
  }
  const std::string ext = extensionOf(name);
  if (ext != ".wav" && ext != ".ogg" && ext != ".json") {
    error = "sound '" + name + "': unknown kind of file (expected .wav, .ogg or a .json synth description)";
    return nullptr;
  }
  std::string bytes;
  if (!store.read(name, bytes, error)) return nullptr;
  std::string problem;
  std::unique_ptr<AudioClip> clip = ext == ".wav"   ? decodeWav(bytes, problem)
                                    : ext == ".ogg" ? decodeOgg(bytes, problem)
                                                    : synthesize(bytes, problem, std::filesystem::path(name).stem().string());
  if (!clip) {
    error = "sound '" + name + "': " + problem;
    return nullptr;
  }
  // A name the decoder or synthesiser already set is kept; otherwise "sounds/door.wav" becomes
  // "door".
  if (clip->name().empty()) clip->setName(std::filesystem::path(name).stem().string());
  return clip;
}

namespace {
std::unique_ptr<Asset> loadClipAsset(AssetStore& store, const std::string& source, std::string& error) {
  if (!source.empty() && source.front() == '{') {
    std::string problem;
    auto clip = synthesize(source, problem);
    // Only the error text is shortened: sources over 40 characters show their first 37 plus three
    // dots.
    if (!clip) error = "synth sound " + (source.size() > 40 ? source.substr(0, 37) + "..." : source) + ": " + problem;
    return clip;
  }
  // Refused paths are errors, not missing sounds.
  std::string path;
  if (!store.resolve(source, path, error)) return nullptr;
  return loadAudioClip(store, source, error);
}
}  // namespace

HM_ASSET_KIND({AudioClip::kAssetKind, loadClipAsset});

}  // namespace hm
