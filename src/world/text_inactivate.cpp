/*
 * Slides a notice down from its starting place while it is enabled, then hides it and puts it back
 * for the next showing. Enabling starts the slide; update moves it and counts the timer down until
 * it falls below zero.
 */
#include "world/text_inactivate.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_rect.h"

namespace hm {

namespace {
constexpr Vec3 kShownAt{0, 120, 0};
}

void TextInactivate::placeAtStart() {
  if (UiRect* r = getComponent<UiRect>()) r->anchoredPosition = Vec2(kShownAt);
  else object().setLocalPosition(kShownAt);
}

void TextInactivate::lower(float distance) {
  if (UiRect* r = getComponent<UiRect>()) r->anchoredPosition.y -= distance;
  else object().setPosition(object().position() - Vec3(0, distance, 0));
}

void TextInactivate::onEnable() {
  placeAtStart();
  travelDown = true;
}

void TextInactivate::update() {
  const float dt = time().deltaTime();
  if (travelDown) {
    timer -= dt;
    // The speed is 90 / 3 = 30 units a second, so a frame of 0.1 s lowers the notice by 3.
    lower(dt * kTravel / kShowSeconds);
  }
  if (timer < 0) {
    travelDown = false;
    // onEnable leaves the timer alone, so the time for the next showing is set here.
    timer = kShowSeconds;
    object().setActive(false);
    placeAtStart();
  }
}

void TextInactivate::describe(Describe<TextInactivate>& d) {
  d.field("travelDown", &TextInactivate::travelDown).field("timer", &TextInactivate::timer);
}

HM_COMPONENT(TextInactivate);

}  // namespace hm
