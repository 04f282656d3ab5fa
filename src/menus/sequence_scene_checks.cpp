// What the scene checker looks for in the intro and the endings:
// - the intro's opening delay has a rate above 0 (at 0 or below it would never end;
//   the game then starts the flight at once);
// - every holder a reference names carries what is called on it, and every animation
//   player the sequences play a clip on has that clip.
#include <string>

#include "audio/effect_banks.h"
#include "audio/play_music.h"
#include "menus/click_skip_button.h"
#include "menus/end_text_fade.h"
#include "menus/look_at_hollowmay_family.h"
#include "menus/set_player_pos_and_rot.h"
#include "menus/start_camera_animation.h"
#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/scene/scene_check_registry.h"
#include "player/fps_controller.h"
#include "shell/scene_check_kit.h"

namespace hm {

namespace {

using checks::carries;
using checks::forEach;
using checks::hasClip;
using checks::where;

void checkIntro(const StartCameraAnimation& c, const SceneReport& report) {
  if (!(c.fadeBlackSpeed > 0))
    report(cat(where(c, "fadeBlackSpeed"), "is ", c.fadeBlackSpeed, "; it must be above 0"));
  hasClip(c, c.cameraAnim.get(), "cameraAnim", StartCameraAnimation::kClip, report);
  carries<FPSControllerNEW>(c, c.player, "player", report);
}

void checkFamily(const SetPlayerPosAndRot& c, const SceneReport& report) {
  carries<LookAtHollowmayFamily>(c, c.scriptHolder, "scriptHolder", report);
  hasClip(c, &c.object(), "the paper", SetPlayerPosAndRot::kPaperClip, report);
}

void checkPaintings(const endTextFade& c, const SceneReport& report) {
  carries<soundEffectCam2>(c, c.tavlorSoundHolder, "tavlorSoundHolder", report);
  hasClip(c, c.hollowmayTavla.get(), "hollowmayTavla", endTextFade::kPaintingClip, report);
  hasClip(c, c.hollowmayMomTavla.get(), "hollowmayMomTavla", endTextFade::kMomPaintingClip, report);
}

}  // namespace

HM_SCENE_CHECK("intro and endings", [](Engine& e, const SceneReport& report) {
  forEach<StartCameraAnimation>(e, [&](const StartCameraAnimation& c) { checkIntro(c, report); });
  forEach<ClickSkipButton>(e, [&](const ClickSkipButton& c) {
    carries<StartCameraAnimation>(c, c.gameController, "gameController", report);
  });
  forEach<SetPlayerPosAndRot>(e, [&](const SetPlayerPosAndRot& c) { checkFamily(c, report); });
  forEach<LookAtHollowmayFamily>(e, [&](const LookAtHollowmayFamily& c) {
    carries<PlayMusic>(c, c.screenSoundHolder, "screenSoundHolder", report);
  });
  forEach<endTextFade>(e, [&](const endTextFade& c) { checkPaintings(c, report); });
});

}  // namespace hm
