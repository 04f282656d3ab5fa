#pragma once
// The player's health where monsters hunt him with their hands. Each blow of a hand
// (a collider tagged "monsterHand" entering the player's trigger) takes
// `differentHealtNumbers`; the ghost-related operations lower and refill a second
// value, the blood level `Tempohealth`, and drain health while the player looks at
// the second ghost. When health reaches 0 the death sequence runs once: the player
// collapses and can neither move nor look, the controls go, time slows to 0.7, the
// ghost's face fills the view, a timed pause of 1 / `fadeBlackSpeed` seconds, time
// back to 1, and 3 s later `gameController` is switched on. From the frame that
// sees health at 0: 2 + 2.9 + 1 / fadeBlackSpeed + 3 s of scaled time.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;
class Image;
struct CameraFollowExample;

struct PlayerHealth : Component {
  float health = 100;  // set to maxHealth on the first frame; capped at 100 every frame
  float maxHealth = 100;
  float differentHealtNumbers = 25;  // health lost per blow of a monster's hand
  float Tempohealth = 100;           // the blood level, at most 100
  float healthDecayRateBlood = 10;   // blood (and health) change per second
  bool healthFull = false;           // while true the blood level is pinned at 100
  bool playerBleed = true, playerRiven = true;  // raised by a blow for 0.2 s
  bool deadPlayer = false;     // the death sequence has started
  bool playerIsDead = false;   // 2 s into it, or the one-more-chance panel declined
  bool seeHollowmayFreeze = false;  // while true faceGhost does nothing
  bool hollowmayInActive = false;   // while true the blood refills every frame
  bool hollowmayNotActive = false;  // written by the enemy switches; nothing reads it
  bool fadeMusic = false;           // while true the scare sound steps down every frame
  Ref<SceneObject> target;          // "LookAt", looked up again every frame
  float speed = 20;
  Ref<SceneObject> playerHead;
  Ref<AudioClip> playerGethit;
  Ref<SceneObject> hollowmayAnim;       // the ghost's Animation with "Attack"
  Ref<SceneObject> screenSoundHolder;   // PlayMusic
  Ref<SceneObject> stopWalk;            // the player: FPSControllerNEW and Footsteps
  Ref<SceneObject> animationHolder;     // Animation with "PlayerDie"
  Ref<SceneObject> playerStop;                   // "Main Camera", taken on the first frame
  Ref<CameraFollowExample> playerStopscript;     // its look control
  Ref<SceneObject> joystickMovement, joystickRing, swipeMovement, OptionButton;
  Ref<SceneObject> hollowmay;
  Ref<SceneObject> HollowmayOnFace;
  float fadeBlackSpeed = 1;  // rate of the death sequence's pause; must be above 0
  Ref<SceneObject> gameController;

  // Declared; no behaviour uses them.
  float initialGreenLength = 0;
  float differentHealtNumbersHollowmay = 0;
  Ref<Image> BloodScreen;
  bool seeHollowmayGhost = false;
  float limit = 0;
  float healthDecayRateModifier = 0.2f;
  float decayModifier = 0;   // set on the first frame
  float startingHealth = 0;  // set on the first frame
  float height100 = 0;
  Ref<SceneObject> blackScreen;
  float fadeSpeed = 1;
  bool tempBlock = false;
  Ref<SceneObject> hollowmayTrigger;
  Ref<SceneObject> wraithRenderer;
  Ref<SceneObject> playerHeadParent;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  // One blow: health - differentHealtNumbers, the bleed flags up for 0.2 s.
  void HealthDecrease();
  // Lowers the bleed flags after 0.2 s; the caller owns the sequence.
  Sequence HealthIncrease();
  void HealthDecreaseBlood();
  void HealthIncreaseBlood();
  void faceGhost();
  void endScene();
  void FadeToBlack();
  // The death sequence's pause: 1 / fadeBlackSpeed scaled seconds (the arguments are
  // kept for the callers' sake and change nothing). None with fadeBlackSpeed <= 0.
  Sequence Fade(float startLevel, float endLevel, float duration);

  static void describe(Describe<PlayerHealth>& d);

 private:
  void startHealthIncrease() { startSequence(HealthIncrease()); }
  Sequence deathSequence();
  void collapse();
};

}  // namespace hm
