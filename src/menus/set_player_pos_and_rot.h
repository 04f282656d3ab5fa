#pragma once
// The family ending, on the secret paper. From its first frame: 2 s on, the player is
// placed before the ghost's family (and loses the walk and look controls, which would
// carry him away from it); 2 s later the family and the touch hint show and the paper
// becomes tappable (tag "secretPaperClick"). A tap on it (`clickPaperAnim`, bound in
// the scene) runs the end: the paper goes, the screen bleeds, black, the
// congratulations, the end text and the menu, 22.5 s after the tap. That sequence is
// owned by the LookAtHollowmayFamily on `scriptHolder`, which stays active throughout:
// the paper hides itself 1 s into it.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class AudioClip;

struct SetPlayerPosAndRot : Component {
  static constexpr float kPlaceAfter = 2;
  static constexpr float kFamilyAfter = 2;
  static constexpr const char* kTappableTag = "secretPaperClick";
  static constexpr const char* kSpentTag = "null";
  static constexpr const char* kPaperClip = "SecretPaperExitAnim";
  static constexpr const char* kCameraClip = "EndRotation";
  static constexpr Vec3 kCameraAngles{50, 160, 0};
  static constexpr Vec3 kPlayerPosition{133.7577f, 1.461456f, 80.60207f};
  static constexpr Vec3 kPlayerAngles{5.038225f, 146.7115f, 356.2935f};

  Ref<SceneObject> player, family, blackScreen, congratulationsText, theEndText, touchText;
  Ref<AudioClip> seeFamilyLjud;
  Ref<SceneObject> optionButton, mapButton;
  Ref<SceneObject> scriptHolder;  // LookAtHollowmayFamily

  void start() override { startSequence(placePlayer()); }
  void clickPaperAnim();
  static void describe(Describe<SetPlayerPosAndRot>& d);

 private:
  Sequence placePlayer();
  Sequence showFamily();
  Sequence paperEnd();
  void takeControls();
};

}  // namespace hm
