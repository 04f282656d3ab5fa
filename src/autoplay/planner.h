#pragma once
// What to do next in a house: the steps of the fuse-and-teddy chain, read from the
// scene's tags and the pick-up component's progress flags, so that any level that
// uses the same tags is played the same way.
//
//   take every fuse (and the door keys while locked doors remain; a potion when
//   health runs low) -> tap the fuse box -> tap the steel door -> tap the bench lock
//   -> take the teddy -> tap its place -> take the school photo -> walk into the
//   armed ending stairs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/layers.h"
#include "platform/core/life.h"
#include "platform/base/math.h"
#include "platform/physics/bounds.h"

namespace hm {
class Engine;
class SceneObject;
}  // namespace hm

namespace hm::autoplay {

struct Rig;
class GoalSource;
class RouteMap;

enum class GoalKind {
  Take,   // tap a pick-up until it is gone
  Use,    // tap a thing until its tag (or the chain's flag) changes
  Enter,  // walk into a trigger volume
};

struct Goal {
  GoalKind kind = GoalKind::Take;
  SceneObject* target = nullptr;
  LifeRef life;
  std::string tag;  // the target's tag when chosen
  std::string what;  // for the trace: "fuse", "fuse box", ...
  float reach = 0;   // the tap's reach when it is shorter than a door tap's (0: a door tap's)
  std::optional<LayerMask> mask;  // the layers the tap casts against, when the target's own
  GoalSource* source = nullptr;   // who chose it, when not the planner

  bool alive() const { return target && life.alive(); }
};

class Planner;

// Steps chosen before the planner's (the tour's trigger volumes). The planner still
// plays whenever the source has nothing to do now: the house chain's keys, fuses
// and steel door open the way to what lies behind them.
class GoalSource {
 public:
  virtual ~GoalSource() = default;
  // The next step for a player at `feet`; false: none now.
  virtual bool choose(const Engine& engine, const Rig& rig, const RouteMap& map, const Planner& planner, Vec3 feet,
                      Goal& out) = 0;
  virtual bool stillWanted(const Goal& goal) const = 0;
  // Whether the planner may take its last step, the one that ends the level.
  virtual bool mayEnd() const = 0;
  // Objects whose boxes the routes keep out of now.
  struct KeptOut {
    std::uint64_t id;
    Bounds box;
  };
  virtual std::vector<KeptOut> keepOut() const { return {}; }
};

// Another level's steps come from a planner of its own (see farm_planner.h) that
// keeps the setting aside of failed targets.
class Planner {
 public:
  static constexpr float kPotionBelow = 45;  // health under which a potion is worth a detour

  virtual ~Planner() = default;

  // The next step, for a player standing at `feet`; none when nothing is left to
  // do (or nothing can be done now).
  // Targets that failed recently are passed over while another step is possible.
  virtual bool choose(const Engine& engine, const Rig& rig, const RouteMap& map, Vec3 feet, Goal& out);
  // Whether `goal` still needs doing.
  virtual bool stillWanted(const Engine& engine, const Rig& rig, const Goal& goal) const;
  // `target` could not be done: leave it alone for `seconds` of scaled time.
  void setAside(const SceneObject* target, double now, double seconds);
  bool setAsideNow(const SceneObject* target, double now) const;
  // The source whose steps come first (the house chain holds back its ending for it).
  void setSource(GoalSource* source) { source_ = source; }
  GoalSource* source() const { return source_; }

 protected:
  bool mayEnd() const;

 private:
  GoalSource* source_ = nullptr;
  struct Aside {
    const SceneObject* target;
    LifeRef life;
    double until;
  };
  std::vector<Aside> aside_;
};

}  // namespace hm::autoplay
