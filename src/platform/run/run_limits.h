#pragma once
// The largest run the command line, an input script or a recording may ask for.
// Each is far beyond any real play (a whole game is a few minutes), so only a
// broken or hostile value meets it, and it is refused with one line instead of
// running for days or allocating without end.
#include <cstdint>

namespace hm {

// Frames of a run (--frames, a recording's "endFrame", a script entry's frames):
// about 19 days at 60 frames a second.
inline constexpr std::int64_t kMaxRunFrames = 100'000'000;
// The automatic player's --time-limit in scaled seconds (about 11 days).
inline constexpr double kMaxTimeLimitSeconds = 1'000'000;
// Screen and window sides in pixels (--screen, --window, a recording's "screen").
inline constexpr int kMinScreenSide = 16;
inline constexpr int kMaxScreenSide = 16384;
// Fingers in one frame of an input script; a phone reports ten at most.
inline constexpr int kMaxTouchesPerFrame = 64;

}  // namespace hm
