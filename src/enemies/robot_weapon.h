#pragma once
// A robot's gun. While `fire` is set it runs 1.3 s cycles: the muzzle flash shows
// once a cycle (0.3 s to 0.6 s after the cycle starts), the gun sound on the sound
// holder starts with the first firing frame and loops as the scene set it, and
// every frame from 0.5 s to the end of the cycle casts a shot 30 m along the gun's
// forward direction. A shot that hits leaves a copy of the bullet-hole template at
// the hit point, its up along the surface normal (the template's DestroyBulletHole
// removes the copy 0.3 s later). A shot on the player does not hurt him: it only
// starts his health's bleed-mark timer. Clearing `fire` stops the sound; a dead
// robot neither flashes nor shoots.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class MeshRenderer;

struct RobotWeapon : Component {
  static constexpr float kShotRange = 30;
  static constexpr float kFirstShotAt = 0.5f;  // seconds into each cycle
  static constexpr float kFlashDelay = 0.3f;   // from the cycle's start to the flash
  static constexpr float kFlashLength = 0.3f;

  Ref<SceneObject> bulletTexture;  // inactive template, copied at each hit
  Ref<MeshRenderer> muzzleFlash;   // hidden on the first frame
  float timeSinceLastShot = 0;
  float timeBetweenShots = 1.3f;
  bool fire = false;
  bool audioPlaying1 = false;  // the gun sound may be started (set on the first frame)
  Ref<SceneObject> SoundHolder;         // MachineGunScript
  Ref<SceneObject> playerHealthHolder;  // the object named "Player", taken on the first frame
  bool robotDied = false;
  // Declared; no behaviour uses them.
  bool audioPlaying2 = false;
  Ref<SceneObject> animationHolder;
  bool shooting = false;

  void start() override;
  void update() override;
  static void describe(Describe<RobotWeapon>& d);

 private:
  Sequence flash();
  void shoot();
  bool flashedThisCycle_ = false;
};

}  // namespace hm
