#include "player/camera_follow.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "platform/ui/joystick.h"
#include "player/desktop_keys.h"
#include "player/sensitivity.h"
#include "shell/lookup.h"

namespace hm {

namespace {
// The control's deflection on a named axis, 0 for a name it does not report.
float axisOf(const OnScreenJoystick& j, const char* name) {
  if (j.horizontalAxis == name) return j.deflection().x;
  if (j.verticalAxis == name) return j.deflection().y;
  return 0;
}

// The turning keys' reading on the horizontal axis: a sixth of full deflection, 125
// degrees a second at the default sensitivity, so a key turns at a walking pace.
constexpr float kKeyTurn = 1.0f / 6.0f;
}  // namespace

void CameraFollowExample::start() {
  SensData = &componentOn<saveSensitivityData>(senseHolder, *this, "senseHolder");
  PitchSpeed = SensData->sliderValue * 0.5f;
  YawSpeed = SensData->sliderValue;
}

void CameraFollowExample::update() {
  // The pitch rate uses the yaw rate as it stood before this frame's refresh.
  PitchSpeed = playerActive->activeInHierarchy() ? YawSpeed * 0.5f : 0;
  YawSpeed = SensData->sliderValue;
  OnScreenJoystick* stick = RotateJoystick.get();
  if (!stick) return;
  const float dt = time().deltaTime();
  // The turning keys stand in for the look control while it is on screen.
  const float keys = stick->isActiveAndEnabled() ? keyboardTurn(input()) * kKeyTurn : 0.0f;
  float h = axisOf(*stick, "Horizontal");
  if (keys != 0) h = std::clamp(h + keys, -1.0f, 1.0f);
  const float v = axisOf(*stick, "Vertical");
  rotationx += dt * v * PitchSpeed * 5;
  player->rotate({0, dt * h * YawSpeed * 5, 0}, Space::Self);
  rotationx = std::clamp(rotationx, -80.0f, 80.0f);
  const float headYaw = playerHead->localEulerAngles().y;
  playerHead->setLocalEulerAngles({-rotationx, 0, headYaw});
}

void CameraFollowExample::describe(Describe<CameraFollowExample>& d) {
  d.field("RotateJoystick", &CameraFollowExample::RotateJoystick);
  d.field("player", &CameraFollowExample::player).field("playerHead", &CameraFollowExample::playerHead);
  d.field("senseHolder", &CameraFollowExample::senseHolder).field("playerActive", &CameraFollowExample::playerActive);
  d.field("YawSpeed", &CameraFollowExample::YawSpeed).field("PitchSpeed", &CameraFollowExample::PitchSpeed);
  d.field("rotationx", &CameraFollowExample::rotationx).field("SensData", &CameraFollowExample::SensData).optional();  // from senseHolder
  d.field("Pitch", &CameraFollowExample::Pitch).field("yaw", &CameraFollowExample::yaw);
  d.field("clampedRotation", &CameraFollowExample::clampedRotation);
  d.field("touching", &CameraFollowExample::touching).field("test", &CameraFollowExample::test);
}

HM_COMPONENT(CameraFollowExample);

}  // namespace hm
