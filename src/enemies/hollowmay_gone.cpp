/*
 * Each frame compares the height of the object cached at start with a lower limit; exactly -12
 * passes.
 */
#include "enemies/hollowmay_gone.h"

#include "platform/core/scene_object.h"

namespace hm {

void HollowmayGone::start() { self_ = &object(); }

void HollowmayGone::update() {
  if (!self_) return;
  Vec3 p = self_->position();
  if (p.y >= kLowest) return;
  log("FAlling!!");
  p.y = kFloorHeight;
  self_->setPosition(p);
}

HM_COMPONENT(HollowmayGone);

}  // namespace hm
