/*
 * Plays the family ending as three sequences that follow one another. placePlayer() starts
 * showFamily(), which ends by giving the paper its tappable tag; clickPaperAnim() then starts
 * paperEnd(). The last one is run by another component but still reads this component's fields, so
 * the paper may be deactivated on the way but must not be destroyed before the menu loads.
 */
#include "menus/set_player_pos_and_rot.h"

#include "menus/look_at_hollowmay_family.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "player/camera_follow.h"
#include "player/fps_controller.h"
#include "player/new_joystick.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {

// Looks the camera up at each call and throws when there is none, so callers can use the reference
// without a test.
SceneObject& mainCamera(const Component& asker) {
  Camera* camera = Camera::main(asker.engine());
  if (!camera) throw SceneError(asker.typeName(), asker.object().path(), "main camera", "the scene has no main camera");
  return camera->object();
}

}  // namespace

Sequence SetPlayerPosAndRot::placePlayer() {
  co_await wait(kPlaceAfter);
  // The player first: the camera rides on him, and turning him after it would turn
  // the view away from the angles it is given.
  player->setPosition(kPlayerPosition);
  player->setEulerAngles(kPlayerAngles);
  mainCamera(*this).setEulerAngles(kCameraAngles);
  takeControls();
  startSequence(showFamily());
}

// Standing before the family is the ending: the player neither walks nor looks away.
void SetPlayerPosAndRot::takeControls() {
  // The controller stays enabled and only its speeds go to 0. A player without this controller, or
  // a camera without the follow script, is simply passed over.
  if (auto* mover = player->getComponent<FPSControllerNEW>()) {
    mover->forwardSpeed = mover->backwardSpeed = mover->sidestepSpeed = 0;
    if (NewJoystickScript* stick = mover->joystick.get()) stick->resetJoystick();
  }
  if (auto* look = mainCamera(*this).getComponent<CameraFollowExample>()) look->setEnabled(false);
}

Sequence SetPlayerPosAndRot::showFamily() {
  co_await wait(kFamilyAfter);
  family->setActive(true);
  touchText->setActive(true);
  // The tag comes last, so the paper becomes tappable only once the family and the hint are
  // showing.
  object().setTag(kTappableTag);
}

void SetPlayerPosAndRot::clickPaperAnim() {
  componentOn<LookAtHollowmayFamily>(scriptHolder, *this, "scriptHolder").startSequence(paperEnd());
}

// 1 + 2 + 4.5 + 2 + 6 + 1 + 6 = 22.5 s from the tap to the menu.
Sequence SetPlayerPosAndRot::paperEnd() {
  touchText->setActive(false);
  // Changed before the first wait, because the paper stays visible for another second and should
  // no longer carry the tappable tag.
  object().setTag(kSpentTag);
  playClipAtPoint(engine(), &*seeFamilyLjud, object().position());
  componentOn<Animation>(object(), *this, "the paper's animation").play(kPaperClip);
  componentOn<Animation>(mainCamera(*this), *this, "the main camera's animation").play(kCameraClip);
  co_await wait(1);
  object().setActive(false);
  co_await wait(2);
  // Counted from the tap: ifEnd is set at 3 s, black comes at 7.5 s, the congratulations show from
  // 9.5 to 15.5 s and the end text from 16.5 s. The reference is held across a wait, so the
  // component must live until 7.5 s at least.
  auto& screen = componentOn<LookAtHollowmayFamily>(scriptHolder, *this, "scriptHolder");
  screen.ifEnd = true;
  co_await wait(4.5);
  blackScreen->setActive(true);
  screen.ifEndfadeDown = true;
  screen.ifEnd = false;
  optionButton->setActive(false);
  mapButton->setActive(false);
  co_await wait(2);
  congratulationsText->setActive(true);
  co_await wait(6);
  congratulationsText->setActive(false);
  co_await wait(1);
  theEndText->setActive(true);
  co_await wait(6);
  engine().scenes().load(vocab::scene::menu);
}

void SetPlayerPosAndRot::describe(Describe<SetPlayerPosAndRot>& d) {
  using S = SetPlayerPosAndRot;
  d.field("player", &S::player).field("family", &S::family).field("blackScreen", &S::blackScreen);
  d.field("congratulationsText", &S::congratulationsText).field("theEndText", &S::theEndText);
  d.field("touchText", &S::touchText).field("seeFamilyLjud", &S::seeFamilyLjud);
  d.field("optionButton", &S::optionButton).field("mapButton", &S::mapButton).field("scriptHolder", &S::scriptHolder);
  d.op("clickPaperAnim", &S::clickPaperAnim);
}

HM_COMPONENT(SetPlayerPosAndRot);

}  // namespace hm
