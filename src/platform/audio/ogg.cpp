// Ogg Vorbis files through Debian's stb_vorbis (the library holds the decoder; the
// header is used for its declarations only).
#include <cstdlib>
#include "platform/audio/audio_clip.h"
#include "platform/base/text.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace hm {

// Decodes a whole file held in memory into interleaved samples. On failure it returns null with
// the reason in `error`, which is left alone on success. The decoder reads straight from `bytes`
// and, once open, is closed before either kind of return.
std::unique_ptr<AudioClip> decodeOgg(const std::string& bytes, std::string& error) {
  if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) {
    error = "not an Ogg file (no OggS header)";
    return nullptr;
  }
  // The decoder takes the length as an int.
  if (bytes.size() > 0x7fffffff) {
    error = "the file is too large";
    return nullptr;
  }
  int vorbisError = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &vorbisError, nullptr);
  if (!v) {
    error = cat("not a readable Ogg Vorbis stream (decoder error ", vorbisError, ")");
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
    stb_vorbis_close(v);
    error = cat("unsupported Ogg Vorbis stream (", channels, " channels at ", rate, " Hz)");
    return nullptr;
  }
  std::vector<float> samples;
  const std::size_t expected = stb_vorbis_stream_length_in_samples(v);
  // The stated length only saves regrowth: a missing one, or one of 2^28 frames or more, reserves
  // nothing, and the loop below still takes what is decoded.
  if (expected > 0 && expected < (std::size_t{1} << 28)) samples.reserve(expected * static_cast<std::size_t>(channels));
  float buffer[4096];
  while (true) {
    // The limit counts floats but the result counts frames: stereo yields at most 2048 frames a
    // call, hence the product with `channels`.
    const int frames = stb_vorbis_get_samples_float_interleaved(v, channels, buffer, 4096);
    if (frames <= 0) break;
    samples.insert(samples.end(), buffer, buffer + static_cast<std::size_t>(frames) * channels);
  }
  stb_vorbis_close(v);
  if (samples.empty()) {
    error = "the Ogg Vorbis stream holds no sound";
    return nullptr;
  }
  return std::make_unique<AudioClip>(channels, rate, std::move(samples));
}

}  // namespace hm
