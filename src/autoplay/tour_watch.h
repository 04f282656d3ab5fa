#pragma once
// What walking into a trigger volume changed in the world, as the tour reports it.
//
// A volume's reach is its own object and every object its components name in their
// reference fields (the figures, props, sound holders and other triggers it acts on),
// and the sound clips they name; and one step further, what the components on those
// objects name (a holder whose operation the volume calls acts on its own references),
// but not through the player or anything that moves, which name much that changes
// on its own. Just before the player walks in, the state of that
// reach is taken: which objects are alive and active, their tags, which clips their
// animation players play, which components are enabled, which textures their
// renderers show. For a while after the entry (until he walks into another volume)
// the reach is compared with it, and every difference is an effect; so are the sounds started on those objects (or with
// those clips anywhere) and new copies of the objects named. A clip that was already
// coming and going in the seconds before the entry (the head bob), or a sound its
// source played in those seconds (footsteps, each a pick of "StepWood1".."StepWood7"),
// is not the volume's doing and does not count.
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "platform/core/life.h"

namespace hm {
class Component;
class Engine;
class SceneObject;
}  // namespace hm

namespace hm::autoplay {

// Part of something that moves (a figure with a body, the ghost, the player): not a
// place, and what it names changes on its own.
bool onSomethingMoving(const SceneObject& o);

struct ObjectState {
  const SceneObject* object = nullptr;
  LifeRef life;
  std::uint64_t id = 0;
  std::string name;
  std::string path;
  bool active = false;
  std::string tag;
  std::vector<std::string> playing;   // clips playing on its animation player
  std::vector<std::pair<const Component*, bool>> enabled;  // components and their flags
  std::vector<const void*> textures;  // the texture each renderer shows
};

class VolumeReach {
 public:
  // Reads the reach of `volume` from its components' reference fields.
  explicit VolumeReach(const SceneObject& volume);

  // The state of the reach now (at the start of frame `frame`, i.e. after frame - 1).
  void take(const Engine& engine);
  // Compares the world with the last state taken and adds what differs to the
  // effects.
  void compare(const Engine& engine);
  // Clips seen playing in states taken within `seconds` before the last one count as
  // already running.
  static constexpr double kRecentSeconds = 5;

  const std::vector<std::string>& effects() const { return effects_; }
  bool removedItself() const { return removedSelf_; }
  // A new entry is watched: what the last one changed is forgotten.
  void clearEffects() {
    effects_.clear();
    removedSelf_ = false;
  }
  // Effects other than the volume's own removal.
  bool changedSomething() const { return !effects_.empty(); }

 private:
  void add(std::string effect);
  ObjectState stateOf(const SceneObject& o) const;

  const SceneObject* volume_;
  LifeRef volumeLife_;
  std::vector<const SceneObject*> named_;  // referenced objects (the volume first)
  std::vector<LifeRef> namedLife_;
  std::set<std::string> clips_;            // sound clips named by the volume's fields
  std::vector<ObjectState> before_;
  std::int64_t beforeFrame_ = 0;
  double beforeTime_ = 0;
  std::uint64_t highestId_ = 0;            // objects above this id are new
  struct Seen {
    std::uint64_t id;
    std::string clip;
    double time;
  };
  std::vector<Seen> seenPlaying_;
  std::vector<std::string> effects_;
  bool removedSelf_ = false;
};

}  // namespace hm::autoplay
