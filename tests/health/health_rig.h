#pragma once
// A player for the hunter levels' health: the player object with its trigger and
// PlayerHealth, his mover and footsteps, the look control on "Main Camera", the
// on-screen controls, the ghost, her face over the view, the scare sound and the
// game-over controller. Hands strike by walking into the player's trigger.
#include "audio/play_music.h"
#include "health/player_health.h"
#include "platform/physics/colliders.h"
#include "player/camera_follow.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/sensitivity.h"
#include "world/world_kit.h"

namespace hm::test {

struct HunterHealthRig {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& camera = mainCamera(w);
  SceneObject& lookAt = w.object("LookAt");
  SceneObject& senses = w.object("Senses");
  SceneObject& hollowmay = w.object("Hollowmay");
  SceneObject& onFace = w.object("HollowmayOnFace");
  SceneObject& sound = w.object("ScreenSound");
  SceneObject& joystick = w.object("MoveStick");
  SceneObject& ring = w.object("MoveReach");
  SceneObject& swipe = w.object("LookStick");
  SceneObject& option = w.object("OptionButton");
  SceneObject& controller = w.object("GameController");
  SceneObject& hand = w.object("Hand");
  PlayerHealth& h = player.addComponent<PlayerHealth>();
  FPSControllerNEW* mover = nullptr;
  Footsteps* steps = nullptr;
  CameraFollowExample* look = nullptr;
  Animation* body = nullptr;

  explicit HunterHealthRig(bool stepsOnHead = false) {
    player.setTag("Player");
    player.setPosition({0, 1, 0});
    player.addComponent<BoxCollider>().isTrigger = true;
    head.setLocalPosition({0, 0.6f, 0});
    camera.setParent(&head);
    camera.setLocalPosition({0, 0, 0});
    senses.addComponent<saveSensitivityData>().sliderValue = 150;
    look = &camera.addComponent<CameraFollowExample>();
    look->player = &player;
    look->playerHead = &head;
    look->senseHolder = &senses;
    look->playerActive = &player;
    body = &playerWith(w, head, {"PlayerDie", "HeadBobNy"});
    // The mover is switched off: the rig moves the player by hand.
    mover = &player.addComponent<FPSControllerNEW>();
    mover->setEnabled(false);
    mover->forwardSpeed = 4, mover->backwardSpeed = 3, mover->sidestepSpeed = 3;
    // The footsteps on the player himself, or (as the shipped player has them) on his
    // head, where the mover's footstepScriptHolder finds them.
    SceneObject& stepper = stepsOnHead ? head : player;
    stepper.addComponent<AudioSource>();
    steps = &stepper.addComponent<Footsteps>();
    steps->headBob = &head;
    mover->footstepScriptHolder = &stepper;
    playerWith(w, hollowmay, {"Attack"}, 5);
    onFace.setActive(false);
    sound.addComponent<AudioSource>().loop = true;
    sound.addComponent<PlayMusic>();
    controller.setActive(false);
    hand.setTag("monsterHand");
    hand.setPosition({0, 1, 20});

    h.differentHealtNumbers = 25;
    h.healthDecayRateBlood = 10;
    h.fadeBlackSpeed = 0.5f;
    h.playerHead = &head;
    h.playerGethit = &soundClip(w, "hit");
    h.hollowmayAnim = &hollowmay;
    h.screenSoundHolder = &sound;
    h.stopWalk = &player;
    h.animationHolder = &head;
    h.joystickMovement = &joystick;
    h.joystickRing = &ring;
    h.swipeMovement = &swipe;
    h.OptionButton = &option;
    h.hollowmay = &hollowmay;
    h.HollowmayOnFace = &onFace;
    h.gameController = &controller;
    w.step();
  }

  // One blow: the hand enters the player's trigger, then leaves it again.
  void blow() {
    walkTo(w, hand, player.position());
    hand.setPosition({0, 1, 20});
    w.step(2);
  }
  float scareVolume() { return sound.getComponent<AudioSource>()->volume(); }
};

}  // namespace hm::test
