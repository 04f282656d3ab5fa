#pragma once
// Helpers for the house-interaction tests: named sound and animation clips, a main
// camera looking down +Z from the origin, taps straight ahead, the record of sounds
// started, and walking an object into a trigger volume.
#include <memory>
#include <string>
#include <vector>
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/harness.h"

namespace hm::test {

// The centre of the 1280 x 720 screen: straight along the camera's forward axis.
inline constexpr Vec2 kAhead{640, 360};

inline AudioClip& soundClip(TestWorld& w, const std::string& name) {
  auto clip = AudioClip::silence(0.5f, 1000);
  clip->setName(name);
  return *static_cast<AudioClip*>(w.engine().assets().adopt(AudioClip::kAssetKind, "test:" + name, std::move(clip)));
}

inline AnimationClip& animClip(TestWorld& w, const std::string& name, float length = 0.5f) {
  auto clip = std::make_unique<AnimationClip>();
  clip->setName(name);
  clip->length = length;
  clip->wrapMode = WrapMode::Once;
  return *static_cast<AnimationClip*>(
      w.engine().assets().adopt(AnimationClip::kAssetKind, "test:anim:" + name, std::move(clip)));
}

// An animation player holding clips of these names, none playing.
inline Animation& playerWith(TestWorld& w, SceneObject& o, std::initializer_list<std::string> clips,
                             float length = 0.5f) {
  auto& a = o.addComponent<Animation>();
  a.playAutomatically = false;
  for (const std::string& c : clips) a.addClip(animClip(w, c, length));
  return a;
}

inline SceneObject& mainCamera(TestWorld& w) {
  SceneObject& cam = w.object("Main Camera");
  cam.addComponent<Camera>().nearClipPlane = 0.1f;
  return cam;
}

// A 1 x 1 x 0.2 box `distance` ahead of the camera (from the origin along +Z).
inline SceneObject& tappable(TestWorld& w, const std::string& name, const std::string& tag, float distance = 2) {
  SceneObject& o = w.object(name);
  o.setTag(tag);
  o.setPosition({0, 0, distance});
  o.addComponent<BoxCollider>().size = {1, 1, 0.2f};
  return o;
}

// Lets physics take up what was placed, then taps.
inline void tapAhead(TestWorld& w, int finger = 0, Vec2 at = kAhead) {
  PhysicsWorld::of(w.engine()).syncTransforms();
  w.tap(finger, at);
  w.step();  // the lifted frame
}

inline const std::deque<StartedSound>& started(TestWorld& w) {
  return w.engine().module<AudioModule>()->startedSounds();
}
inline int soundCount(TestWorld& w, const std::string& clip) {
  return w.engine().module<AudioModule>()->startedCount(clip);
}

// Places `who` (with a small sphere collider on a kinematic body) at `at` and runs a few physics steps,
// so trigger volumes there see it enter.
inline void walkTo(TestWorld& w, SceneObject& who, Vec3 at) {
  if (!who.getComponent<Collider>()) {
    who.addComponent<SphereCollider>().radius = 0.2f;
    who.addComponent<Rigidbody>().isKinematic = true;
    w.step();  // in the world where it stands before it moves
  }
  who.setPosition(at);
  w.step(4);
}

// A box trigger volume at `at`.
inline SceneObject& triggerVolume(TestWorld& w, const std::string& name, Vec3 at = {0, 0, 0}, Vec3 size = {2, 2, 2},
                                  SceneObject* parent = nullptr) {
  SceneObject& o = w.object(name, parent);
  o.setPosition(at);
  auto& box = o.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return o;
}

inline bool anyLogContains(TestWorld& w, const std::string& part) {
  for (const std::string& l : w.logLines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace hm::test
