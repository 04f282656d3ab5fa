#pragma once
// The audio module's device output through OpenAL Soft.
#include <memory>
#include "platform/audio/audio_output.h"

namespace hm {
class Log;
}

namespace hm::desktop {

// Opens the default sound device. Null, with one warning in `log`, when there is
// none: the game then goes on silent.
std::unique_ptr<AudioOutput> openOpenAlOutput(Log& log);

}  // namespace hm::desktop
