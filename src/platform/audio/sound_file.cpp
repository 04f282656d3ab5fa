/*
 * One libsndfile handle carries the state: open sets it, writes append through it, and close
 * clears it, so a writer can be reused for another file.
 */
#include "platform/audio/sound_file.h"

#include <sndfile.h>

namespace hm {

SoundFileWriter::~SoundFileWriter() {
  // A failure to finish is lost here; call close first to learn of it.
  std::string ignored;
  close(ignored);
}

bool SoundFileWriter::open(const std::string& path, int sampleRate, int channels, std::string& error) {
  std::string ignored;
  close(ignored);
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    // No handle exists after a failed open, hence the null argument.
    error = "cannot write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);  // over full scale clips instead of wrapping round
  file_ = f;
  path_ = path;
  return true;
}

bool SoundFileWriter::write(const float* interleaved, std::size_t frames, std::string& error) {
  auto* f = static_cast<SNDFILE*>(file_);
  if (!f) {
    error = "no sound file is open";
    return false;
  }
  // Counts frames, not floats: 480 stereo frames read 960 floats from the buffer.
  if (sf_writef_float(f, interleaved, static_cast<sf_count_t>(frames)) != static_cast<sf_count_t>(frames)) {
    error = "cannot write " + path_ + ": " + sf_strerror(f);
    return false;
  }
  return true;
}

bool SoundFileWriter::close(std::string& error) {
  auto* f = static_cast<SNDFILE*>(file_);
  if (!f) return true;
  // Cleared before closing, so even after a failure the destructor cannot close the handle twice.
  file_ = nullptr;
  if (sf_close(f) != 0) {
    error = "cannot finish " + path_;
    return false;
  }
  return true;
}

}  // namespace hm
