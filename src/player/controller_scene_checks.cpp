// What the alternative controllers need from the scene: the movers and footstep
// players work on their own object's character mover and audio source, and the
// baby's hands holder has its clip.
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/scene_check_registry.h"
#include "player/control_utilities.h"
#include "player/foot_step_script2.h"
#include "player/player_controller.h"
#include "player/player_run_and_footsteps.h"
#include "player/two_finger_control.h"
#include "shell/scene_check_kit.h"

namespace hm {

namespace {
void checkControllers(Engine& e, const SceneReport& report) {
  using checks::forEach;
  using checks::onOwnObject;
  forEach<TwoFingerControl>(e, [&](const auto& c) { onOwnObject<CharacterController>(c, report); });
  forEach<PlayerController>(e, [&](const auto& c) { onOwnObject<CharacterController>(c, report); });
  forEach<FootStepScript2>(e, [&](const auto& c) {
    onOwnObject<CharacterController>(c, report);
    onOwnObject<AudioSource>(c, report);
  });
  forEach<PlayerRunAndFootsteps>(e, [&](const auto& c) {
    onOwnObject<CharacterController>(c, report);
    onOwnObject<AudioSource>(c, report);
  });
  forEach<PlayHandAnimationSlower>(e, [&](const PlayHandAnimationSlower& c) {
    checks::hasClip(c, c.animationHolder.get(), "animationHolder", PlayHandAnimationSlower::kClip, report);
  });
}
}  // namespace

HM_SCENE_CHECK("alternative controllers", checkControllers);

}  // namespace hm
