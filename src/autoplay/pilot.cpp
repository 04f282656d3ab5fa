#include "autoplay/pilot.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_follow.h"
#include "player/new_joystick.h"
#include "autoplay/angles.h"
#include "autoplay/fingers.h"
#include "autoplay/rig.h"
#include "autoplay/ui_taps.h"
#include "autoplay/world_taps.h"

namespace hm::autoplay {

namespace {

// A point of a rectangle's canvas in screen pixels.
Vec2 toScreen(const Engine& engine, const UiRect& rect, Vec2 canvasPoint) {
  const Canvas* c = rect.canvas();
  if (!c) return canvasPoint;
  if (c->renderMode == CanvasRenderMode::ScreenSpace) return canvasPoint * c->scale();
  const Camera* cam = c->eventCamera();
  if (!cam) cam = Camera::main(engine);
  if (!cam) return canvasPoint;
  return Vec2(cam->worldToScreenPoint(c->canvasToWorldPoint(canvasPoint)));
}

// `from` + `offset`, drawn in along the offset until it lies on the screen.
Vec2 keepOnScreen(const Engine& engine, Vec2 from, Vec2 offset) {
  const Input& in = engine.input();
  const float w = static_cast<float>(in.screenWidth()) - 1, h = static_cast<float>(in.screenHeight()) - 1;
  float t = 1;
  const Vec2 to = from + offset;
  if (to.x < 0 && offset.x < 0) t = std::min(t, (0 - from.x) / offset.x);
  if (to.x > w && offset.x > 0) t = std::min(t, (w - from.x) / offset.x);
  if (to.y < 0 && offset.y < 0) t = std::min(t, (0 - from.y) / offset.y);
  if (to.y > h && offset.y > 0) t = std::min(t, (h - from.y) / offset.y);
  return from + offset * std::max(t, 0.0f);
}

bool reaches(const Engine& engine, Vec2 p, const SceneObject& control) {
  return onScreen(engine, p) && pressHandlerOf(uiTargetAt(engine, p)) == &control;
}

// A point on `control` for a finger to land: `preferred` when it reaches the
// control (and, on a control that lets taps through to the world, its tap ray
// would undo nothing there), else the nearest such point of a grid over the
// control; none when there is no such point (wait a frame).
std::optional<Vec2> pressPoint(const Engine& engine, const SceneObject& control, Vec2 preferred, bool tapsThrough) {
  if (!control.activeInHierarchy()) return std::nullopt;
  const auto fits = [&](Vec2 p) { return reaches(engine, p, control) && (!tapsThrough || harmlessTap(engine, p)); };
  if (fits(preferred)) return preferred;
  const UiRect* rect = control.getComponent<UiRect>();
  if (!rect) return std::nullopt;
  const Rect r = rect->screenRect();
  constexpr int kGrid = 7;
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      const Vec2 p{r.x + r.width * (i + 0.5f) / kGrid, r.y + r.height * (j + 0.5f) / kGrid};
      const float d = length(p - preferred);
      if ((!best || d < bestDistance) && fits(p)) {
        best = p;
        bestDistance = d;
      }
    }
  return best;
}

}  // namespace

bool onScreen(const Engine& engine, Vec2 p) {
  const Input& in = engine.input();
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(in.screenWidth()) && p.y < static_cast<float>(in.screenHeight());
}

std::optional<Vec2> movePressPoint(const Engine& engine, const NewJoystickScript& stick) {
  const UiRect* bg = stick.object().getComponent<UiRect>();
  if (!bg || !stick.isActiveAndEnabled()) return std::nullopt;
  return pressPoint(engine, stick.object(), toScreen(engine, *bg, bg->pivotPoint()), false);
}

Vec2 moveHoldPoint(const Engine& engine, const NewJoystickScript& stick, Vec2 dir) {
  const UiRect* bg = stick.object().getComponent<UiRect>();
  if (!bg) return {0, 0};
  const Vec2 pivot = toScreen(engine, *bg, bg->pivotPoint());
  const Vec2 target = toScreen(engine, *bg, bg->pivotPoint() + clampLength(dir, 1.0f) * bg->rect().size());
  return keepOnScreen(engine, pivot, target - pivot);
}

std::optional<Vec2> lookPressPoint(const Engine& engine, const OnScreenJoystick& look, Vec2 wanted) {
  const UiRect* r = look.object().getComponent<UiRect>();
  if (!r || !look.isActiveAndEnabled()) return std::nullopt;
  if (look.kind != JoystickKind::Pad)
    return pressPoint(engine, look.object(), toScreen(engine, *r, r->rect().center()), look.letsTapsThrough());
  // A quarter of the way in from the side the finger travels away from.
  const Rect s = r->screenRect();
  const auto side = [](float w) { return w > 0 ? 0.25f : w < 0 ? 0.75f : 0.5f; };
  return pressPoint(engine, look.object(), {s.x + s.width * side(wanted.x), s.y + s.height * side(wanted.y)},
                    look.letsTapsThrough());
}

bool lookRoomAt(const Engine& engine, const OnScreenJoystick& look, Vec2 p) {
  if (!onScreen(engine, p)) return false;
  if (look.kind != JoystickKind::Pad) return true;
  const UiRect* r = look.object().getComponent<UiRect>();
  return r && r->screenRect().contains(p);
}

Vec2 lookHoldPoint(const Engine& engine, const OnScreenJoystick& look, Vec2 deflection, Vec2 fingerNow) {
  const UiRect* r = look.object().getComponent<UiRect>();
  if (!r) return fingerNow;
  if (look.kind == JoystickKind::Pad) {
    // The frame about to come is taken to be as long as this one.
    return fingerNow + look.padTravel(deflection, engine.time().unscaledDeltaTime());
  }
  const Vec2 centre = r->rect().center();
  return toScreen(engine, *r, centre + clampLength(deflection, 1.0f) * look.range);
}

std::optional<Pose> poseOf(const Engine& engine, const Rig& rig) {
  const Camera* cam = Camera::main(engine);
  if (!cam || !rig.player) return std::nullopt;
  Pose pose;
  pose.position = rig.player->position();
  pose.feet = pose.position - Vec3(0, rig.body ? rig.body->height * 0.5f - 0.05f : 0.9f, 0);
  pose.heading = headingOf(rig.player->forward());
  pose.eye = cam->object().position();
  pose.pitch = pitchOf(cam->object().forward());
  pose.turnPerFrame = turnPerFrame(engine, rig);
  return pose;
}

float turnPerFrame(const Engine& engine, const Rig& rig) {
  return rig.look ? engine.time().deltaTime() * rig.look->YawSpeed * 5 : 0;
}

void steer(const Engine& engine, const Rig& rig, const Controls& c, Fingers& fingers) {
  if (c.tap) fingers.tap(*c.tap);
  // The movement joystick.
  const NewJoystickScript* move = rig.moveStick;
  if (move && move->isActiveAndEnabled() && move->object().activeInHierarchy()) {
    if (!fingers.isDown(kMoveFinger)) {
      if (auto at = movePressPoint(engine, *move)) fingers.place(kMoveFinger, *at);
    } else {
      fingers.place(kMoveFinger, moveHoldPoint(engine, *move, c.move));
    }
  } else {
    fingers.lift(kMoveFinger);
  }
  // The look control: degrees wanted this frame into a deflection.
  const OnScreenJoystick* look = rig.lookStick;
  if (!look || !rig.look || !look->isActiveAndEnabled() || !look->object().activeInHierarchy()) {
    fingers.lift(kLookFinger);
    return;
  }
  const float yawRate = turnPerFrame(engine, rig);
  const SceneObject* pitching = rig.look->playerActive.get();
  const float pitchRate = pitching && pitching->activeInHierarchy() ? yawRate * 0.5f : 0;
  Vec2 d{yawRate > 0 ? std::clamp(c.yaw / yawRate, -1.0f, 1.0f) : 0,
         pitchRate > 0 ? std::clamp(c.pitch / pitchRate, -1.0f, 1.0f) : 0};
  // A stick's deflection is kept within length 1: the turn goes first.
  if (look->kind == JoystickKind::Stick && d.x * d.x + d.y * d.y > 1)
    d.y = std::copysign(std::sqrt(std::max(0.0f, 1 - d.x * d.x)), d.y);
  if (!fingers.isDown(kLookFinger)) {
    if (auto at = lookPressPoint(engine, *look, d)) fingers.place(kLookFinger, *at);
    return;
  }
  const Vec2 to = lookHoldPoint(engine, *look, d, *fingers.where(kLookFinger));
  if (!lookRoomAt(engine, *look, to)) {
    fingers.lift(kLookFinger);  // out of room: pick the finger up and put it down again next frame
    return;
  }
  fingers.place(kLookFinger, to);
}

}  // namespace hm::autoplay
