#include "platform/anim/animation_module.h"

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"

namespace hm {

void AnimationModule::activate(Animation& p) {
  if (p.moduleSlot_ >= 0) return;
  p.moduleSlot_ = static_cast<int>(players_.size());
  players_.push_back(&p);
}

void AnimationModule::deactivate(Animation& p) {
  if (p.moduleSlot_ < 0) return;
  players_[static_cast<std::size_t>(p.moduleSlot_)] = nullptr;
  p.moduleSlot_ = -1;
  ++holes_;  // closed up in the next step, so unloading many at once stays linear
}

void AnimationModule::compact() {
  std::size_t out = 0;
  for (Animation* p : players_)
    if (p) {
      p->moduleSlot_ = static_cast<int>(out);
      players_[out++] = p;
    }
  players_.resize(out);
  holes_ = 0;
}

void AnimationModule::animate(float dt) {
  if (holes_ > 0) compact();
  // Players that start during the pass (from events) wait for the next frame.
  const std::size_t n = players_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animation* p = players_[i]) engine_.guarded(*p, "animate", [&] { p->advance(dt); });
  if (holes_ > 0) compact();
}

HM_MODULE(AnimationModule, 50);

}  // namespace hm
