#include "world/text_inactivate.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace hm {

namespace {
constexpr Vec3 kShownAt{0, 120, 0};
}

void TextInactivate::onEnable() {
  object().setLocalPosition(kShownAt);
  travelDown = true;
}

void TextInactivate::update() {
  const float dt = time().deltaTime();
  if (travelDown) {
    timer -= dt;
    object().setPosition(object().position() - Vec3(0, dt * kTravel / kShowSeconds, 0));
  }
  if (timer < 0) {
    travelDown = false;
    timer = kShowSeconds;
    object().setActive(false);
    object().setLocalPosition(kShownAt);
  }
}

void TextInactivate::describe(Describe<TextInactivate>& d) {
  d.field("travelDown", &TextInactivate::travelDown).field("timer", &TextInactivate::timer);
}

HM_COMPONENT(TextInactivate);

}  // namespace hm
