#pragma once
// A room for the scare tests: a trigger volume at the origin, the player and a
// monster standing well away from it, props, figures with clips, pictures and the
// house's scare sound bank (each of its clips named after its field).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/effect_banks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "world/world_kit.h"

namespace hm::test {

inline constexpr Vec3 kAway{30, 0, 0};
inline constexpr Vec3 kInside{0, 0, 0};

struct Rig {
  TestWorld w;
  SceneObject& player = tagged("Player", "Player");
  SceneObject& monster = tagged("Monster", "Enemy");

  Rig() {
    walkTo(w, player, kAway);
    walkTo(w, monster, kAway + Vec3{0, 0, 5});
  }

  SceneObject& tagged(const std::string& name, const char* tag) {
    SceneObject& o = w.object(name);
    o.setTag(tag);
    return o;
  }
  SceneObject& prop(const std::string& name, bool active = true) {
    SceneObject& o = w.object(name);
    o.setActive(active);
    return o;
  }
  SceneObject& figure(const std::string& name, std::initializer_list<std::string> clips) {
    SceneObject& o = w.object(name);
    playerWith(w, o, clips, 5.0f);  // long enough to be still playing when looked at
    return o;
  }
  SceneObject& volume(const std::string& name, Vec3 at = kInside) { return triggerVolume(w, name, at, {2, 2, 2}); }
  template <class T>
  T& scare(Vec3 at = kInside) {
    return volume(componentType<T>().name, at).template addComponent<T>();
  }
  Texture& picture(const std::string& name) {
    auto t = std::make_unique<Texture>(2, 2);
    return *static_cast<Texture*>(w.engine().assets().adopt(Texture::kAssetKind, "test:" + name, std::move(t)));
  }
  PlaySounds& sounds() {
    auto& bank = w.object("Sounds").addComponent<PlaySounds>();
    for (auto [ref, name] : {std::pair{&bank.seeSound, "seeSound"}, {&bank.screamSound, "screamSound"},
                             {&bank.walkSound, "walkSound"}, {&bank.flicker, "flicker"}, {&bank.faceSee, "faceSee"},
                             {&bank.lightSwitch, "lightSwitch"}, {&bank.tavlaHead, "tavlaHead"},
                             {&bank.doorSlam, "doorSlam"}, {&bank.faceScreen, "faceScreen"},
                             {&bank.standHollowmay, "standHollowmay"}, {&bank.scareFace, "scareFace"},
                             {&bank.TVscreenscareFace, "TVscreenscareFace"}})
      *ref = &soundClip(w, name);
    return bank;
  }

  void enter(SceneObject& who, Vec3 at = kInside) { walkTo(w, who, at); }
  void leave(SceneObject& who) { walkTo(w, who, kAway); }
  // In and out again.
  void pass(SceneObject& who, Vec3 at = kInside) {
    enter(who, at);
    leave(who);
  }
};

inline bool playing(SceneObject& o, const char* clip) { return o.getComponent<Animation>()->isPlaying(clip); }

inline SceneObject* findAny(Rig& r, const std::string& name) {
  for (auto& o : r.w.engine().objects())
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

// What an entry can change, for a wrong-tag entry that must change nothing.
inline std::vector<std::string> snapshot(Rig& r) {
  std::vector<std::string> s;
  for (auto& o : r.w.engine().objects()) {
    if (o->destroyed()) continue;
    std::string line = o->path() + " " + o->tag() + (o->activeSelf() ? " on" : " off");
    if (auto* a = o->getComponent<Animation>())
      for (AnimationState* st : a->states()) line += " " + st->name() + (st->playing() ? "+" : "-");
    if (auto* m = o->getComponent<MeshRenderer>()) line += m->mainTexture ? " tex" : " notex";
    s.push_back(line);
  }
  s.push_back("sounds " + std::to_string(started(r.w).size()));
  return s;
}

// A scare (its volume named after it) whose effect meets a missing piece: the steps
// before it stay, the scare stays armed, and the log names it.
struct Broken {
  const char* name;
  std::function<std::function<bool()>(Rig&)> build;  // what must have happened anyway
};

inline void expectStaysArmed(const Broken& b, double afterEntry = 0) {
  SCOPED_TRACE(b.name);
  Rig r;
  auto happened = b.build(r);
  r.w.step();
  r.enter(r.player);
  r.w.stepSeconds(afterEntry);
  EXPECT_TRUE(happened());
  EXPECT_TRUE(findAny(r, b.name)) << "a failed scare must stay armed";
  EXPECT_TRUE(anyLogContains(r.w, b.name)) << joined(r.w.logLines());
}

// The checker's problems about one thing: none when `expected` is null, else
// exactly one, which contains `expected`.
inline void expectProblem(const std::vector<std::string>& problems, const char* expected) {
  if (!expected) {
    EXPECT_TRUE(problems.empty()) << joined(problems);
    return;
  }
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_NE(problems[0].find(expected), std::string::npos) << problems[0];
}

}  // namespace hm::test
