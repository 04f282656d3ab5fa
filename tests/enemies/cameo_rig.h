#pragma once
// A small room for the ghost's appearances: the player (tagged "Player", with a
// small collider) standing away from a trigger volume at the origin, a sound holder
// with the house's scare sounds, and figures with named clips.
#include <string>

#include <gtest/gtest.h>

#include "audio/effect_banks.h"
#include "world/world_kit.h"

namespace hm::test {

inline constexpr Vec3 kOutside{10, 0, 0};

struct CameoRoom {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& volume = triggerVolume(w, "Volume");
  SceneObject& sounds = w.object("SoundHolder");
  PlaySounds& bank = sounds.addComponent<PlaySounds>();

  CameoRoom() {
    player.setTag("Player");
    sounds.setPosition({0, 5, 0});
    bank.standHollowmay = &soundClip(w, "stand");
    bank.walkSound = &soundClip(w, "walk");
    bank.seeSound = &soundClip(w, "inDoor");
    bank.tavlaHead = &soundClip(w, "headTavla");
    walkTo(w, player, kOutside);
  }

  // A figure whose player holds these clips (2 s long, played once); the first one is
  // its default clip.
  SceneObject& figure(const std::string& name, std::initializer_list<std::string> clips) {
    SceneObject& o = w.object(name);
    auto& a = o.addComponent<Animation>();
    a.playAutomatically = false;
    for (const std::string& c : clips) {
      AnimationClip& clip = animClip(w, c, 2);
      a.addClip(clip);
      if (!a.clip) a.clip = &clip;
    }
    return o;
  }

  void enter() { walkTo(w, player, {0, 0, 0}); }
  // Steps the player in frame by frame until `fired` says the volume has acted, so
  // the waits that follow count from the entry's frame.
  template <class F>
  void enterUntil(F fired) {
    player.setPosition({0, 0, 0});
    for (int i = 0; i < 10 && !fired(); ++i) w.step();
    ASSERT_TRUE(fired()) << "the volume did not act on the player";
  }
  void leave() { walkTo(w, player, kOutside); }
  void reenter() {
    leave();
    enter();
  }
  // Scaled seconds, on top of the frames the walks took.
  void after(double seconds) { w.stepSeconds(seconds); }

  // Destroyed objects are freed at the end of the frame: ask a reference instead.
  struct Watch {
    Ref<SceneObject> ref;
    explicit Watch(SceneObject& o) : ref(&o) {}
    bool there() const { return ref.live(); }
  };

  static float clipTime(SceneObject& o, const char* clip) { return o.getComponent<Animation>()->state(clip)->time(); }
  static bool playing(SceneObject& o, const char* clip) { return o.getComponent<Animation>()->isPlaying(clip); }
};

}  // namespace hm::test
