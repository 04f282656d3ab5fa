#pragma once
// Which events of a clip a step from one running time to another passes.
#include <vector>
#include "platform/anim/animation_clip.h"

namespace hm {

struct EventPass {
  double at;  // running time of the pass
  const AnimationEvent* event;
};

// Appends the events whose time the running time passes from t0 to t1 (either way),
// in the order they are passed: each once per pass, however far one step jumps.
// `includeStart` also takes events right at t0 (a clip that has just started).
void passedEvents(const AnimationClip& clip, WrapMode mode, double t0, double t1, bool includeStart,
                  std::vector<EventPass>& out);

}  // namespace hm
