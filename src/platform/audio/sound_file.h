#pragma once
// Writing sound to a WAV file (16-bit PCM) through libsndfile, a piece at a time,
// so that a long run's sound never has to sit in memory whole.
#include <cstddef>
#include <string>

namespace hm {

class SoundFileWriter {
 public:
  SoundFileWriter() = default;
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;
  ~SoundFileWriter();

  // False with a one-line `error` naming the file when it cannot be made.
  bool open(const std::string& path, int sampleRate, int channels, std::string& error);
  // Interleaved samples in −1..1 (beyond it they are clipped).
  bool write(const float* interleaved, std::size_t frames, std::string& error);
  bool close(std::string& error);  // writes the header's lengths; true when nothing was open
  bool isOpen() const { return file_ != nullptr; }

 private:
  void* file_ = nullptr;  // SNDFILE*
  std::string path_;
};

}  // namespace hm
