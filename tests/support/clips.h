#pragma once
// Animation clips made in code for tests: a named looping clip of one second with
// no curves, enough for is-playing and clip-speed checks.
#include "platform/anim/animation_clip.h"

namespace hm::test {

// The clip lives until the test program ends.
AnimationClip& loopClip(const char* name);

}  // namespace hm::test
