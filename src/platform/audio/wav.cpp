// WAV files: RIFF chunks, a "fmt " chunk for PCM (8-bit unsigned or 16-bit signed,
// mono or stereo) and a "data" chunk. Every size is checked against the bytes there.
#include <cstdint>
#include <cstring>
#include "platform/audio/audio_clip.h"
#include "platform/base/text.h"

namespace hm {

namespace {

// Builds the value byte by byte, so neither the host's byte order nor the alignment of p matters.
// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int.
std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Walks the chunks in file order and returns at the first data chunk, so nothing after it is read.
// On failure the result is null and `error` says why; on success `error` is left alone.
std::unique_ptr<AudioClip> decodeWav(const std::string& bytes, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  // The RIFF size may overstate a truncated file; chunks are checked one by one.
  std::size_t end = std::min<std::size_t>(size, std::size_t{8} + u32(data + 4));
  bool haveFormat = false;
  std::uint16_t channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const unsigned char* chunk = data + pos;
    const std::size_t chunkSize = u32(chunk + 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps body at or below end, so this subtraction cannot wrap, while body +
    // chunkSize could where size_t has 32 bits.
    if (chunkSize > end - body) {
      error = cat("the \"", std::string(reinterpret_cast<const char*>(chunk), 4), "\" chunk runs past the end of the file");
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) {
        error = "the format chunk is too short";
        return nullptr;
      }
      const unsigned char* f = data + body;
      std::uint16_t format = u16(f);
      channels = u16(f + 2);
      rate = u32(f + 4);
      const std::uint16_t blockAlign = u16(f + 12);
      bits = u16(f + 14);
      if (format == kFormatExtensible && chunkSize >= 40) format = u16(f + 24);  // the sub-format's first field
      // An extensible header shorter than 40 bytes keeps 0xFFFE and is refused here.
      if (format != kFormatPcm) {
        error = cat("sample format ", static_cast<int>(format), " is not supported (only PCM)");
        return nullptr;
      }
      if (channels != 1 && channels != 2) {
        error = cat(static_cast<int>(channels), " channels are not supported (mono or stereo)");
        return nullptr;
      }
      if (bits != 8 && bits != 16) {
        error = cat(static_cast<int>(bits), "-bit samples are not supported (8 or 16)");
        return nullptr;
      }
      if (rate < 1000 || rate > 192000) {
        error = cat("sample rate ", static_cast<int>(rate), " Hz is out of range");
        return nullptr;
      }
      // Stereo 16-bit, for example, must give 2 * 16 / 8 = 4.
      if (blockAlign != channels * bits / 8) {
        error = "the format chunk's block size does not match its channels and bits";
        return nullptr;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Until a format is read, channels and bits are 0, and frameBytes below would be a zero
      // divisor.
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return nullptr;
      }
      const std::size_t frameBytes = static_cast<std::size_t>(channels) * bits / 8;
      // In 16-bit stereo, 10 bytes give 10 / 4 = 2 frames, so 4 samples, and the last 2 bytes are
      // ignored.
      const std::size_t count = chunkSize / frameBytes * channels;  // whole frames only
      std::vector<float> samples(count);
      const unsigned char* s = data + body;
      if (bits == 8) {
        // 0 becomes -1, 128 becomes 0 and 255 becomes 127/128.
        for (std::size_t i = 0; i < count; ++i) samples[i] = (static_cast<float>(s[i]) - 128.0f) / 128.0f;
      } else {
        // The cast to int16_t brings back the sign: 0x8000 becomes -32768 and gives -1.
        for (std::size_t i = 0; i < count; ++i)
          samples[i] = static_cast<float>(static_cast<std::int16_t>(u16(s + 2 * i))) / 32768.0f;
      }
      return std::make_unique<AudioClip>(channels, static_cast<int>(rate), std::move(samples));
    }
    // A 5-byte chunk at 12 has its body at 20, so the next header is at 20 + 5 + 1 = 26.
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return nullptr;
}

}  // namespace hm
