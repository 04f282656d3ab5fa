// The browser build has no libsndfile and no headless runs that render sound to a
// file: a SoundFileWriter there refuses to open, saying why.
#include "platform/audio/sound_file.h"

namespace hm {

SoundFileWriter::~SoundFileWriter() = default;

bool SoundFileWriter::open(const std::string& path, int, int, std::string& error) {
  error = "cannot write '" + path + "': the browser build writes no sound files";
  return false;
}

bool SoundFileWriter::write(const float*, std::size_t, std::string& error) {
  error = "no sound file is open";
  return false;
}

bool SoundFileWriter::close(std::string&) { return true; }

}  // namespace hm
