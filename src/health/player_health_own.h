#pragma once
// The player's health where the roaming ghost is the threat. The ghost drains it
// while she sees the player (one DecreaseHealth per frame, each a single damage step
// at its start) and calls IncreaseHealth while she does not; the blood overlay
// (tempHealth) falls with the health and refills by itself once the drain stops.
// At 0 the player freezes, dies, the ghost leans over him, the screen goes black and
// after 14.8 s of scaled time in all the advertising flow takes him to the menu.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Slider;
class Image;

struct PlayerHealthOwn : Component {
  static constexpr float kPotionHealth = 60;

  float health = 100;
  float startingHealth = 100;   // set on the first frame
  float healthDecayRate = 10;   // the ghost writes its drain rate before each drain
  float tempHealth = 100;       // overlay level; opacity = 1 - tempHealth / startingHealth
  Ref<Slider> healthSlider;
  Ref<Image> bloodScreenHollowmay;
  bool playerDamage = false;
  bool dead = false;
  bool seeHollowmayFreeze = false;  // raised for 2 s, 0.5 s after each face-the-ghost turn
  Ref<SceneObject> target;          // the ghost
  Ref<SceneObject> playerHead;
  float speed = 20;
  Ref<SceneObject> hollowmayAnim;        // Animation with "Attack"
  Ref<SceneObject> screenSoundHolder;    // PlayMusic
  Ref<SceneObject> stopMovement;         // FPSControllerNEW
  Ref<SceneObject> touchArea, joystick, optionButton;
  Ref<SceneObject> playerDieAnim;        // Animation with "PlayerDie"
  Ref<SceneObject> stopGhost;
  Ref<SceneObject> hollowmayOverPlayer, hollowmayOverPlayerAnim;  // "Take 001"
  Ref<SceneObject> BlackScreen;
  Ref<SceneObject> gameOver;
  Ref<SceneObject> gameController;       // PlayAds
  // Declared; no behaviour uses them.
  Ref<SceneObject> audioStop, soundEffects;
  float healthDecayRateModifier = 0.2f;
  float decayModifier = 0;

  void start() override;
  void update() override;

  // One damage step now; the caller owns the sequence (it ends with the caller).
  Sequence DecreaseHealth();
  void IncreaseHealth();
  void faceGhost();
  void SetHealth(float value);
  // A potion: +60 below 100 health; false (refused) at 100 or more.
  bool drinkPotion();

  static void describe(Describe<PlayerHealthOwn>& d);

 private:
  void startDecreaseHealth() { startSequence(DecreaseHealth()); }
  void showOverlay();
  void die();
  Sequence deathSequence();
  Sequence blackScreenSequence();
};

}  // namespace hm
