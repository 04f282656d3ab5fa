#pragma once
// Playing a house level: choose the next step of the chain, find places to stand
// from which its target can be tapped, walk there over the map (opening the doors
// and drawers met on the way or covering the target), turn to it and tap it, while
// keeping the view off the ghost. The result of each frame is what the two controls
// and the tapping finger should do; the driver turns that into touches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/life.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "autoplay/ghost_watch.h"
#include "autoplay/hunter_watch.h"
#include "autoplay/keep_away.h"
#include "autoplay/pilot.h"
#include "autoplay/planner.h"
#include "autoplay/route_map.h"

namespace hm {
class Engine;
class SceneObject;
struct klickGardeCloseButton;
}  // namespace hm

namespace hm::autoplay {

struct Rig;

// The nearest thing rays meet along `dir` (flat) within `reach` of the player's
// body, cast from inside it across its width and height.
std::optional<RaycastHit> firstAhead(const Engine& engine, const Pose& pose, Vec3 dir, float reach);

class HousePlayer {
 public:
  static constexpr float kReachMargin = 0.4f;  // kept inside the tap reach

  Controls frame(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);

  int itemsTaken() const { return items_; }
  // What the hunters made of him: seen (times a hunter's eye caught him), hid (times
  // he went into a hiding place for it).
  int timesSeen() const { return seenCount_; }
  int timesHidden() const { return hideCount_; }
  int timesRun() const { return runCount_; }  // ran from one with no hiding place to reach
  // Counts what the last tap took, when the run ends on that frame.
  void settle(const Engine& engine, const Rig& rig);
  void setTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }
  // Plays another level's steps (the house's chain by default).
  void setPlanner(std::unique_ptr<Planner> planner) {
    planner_ = std::move(planner);
    planner_->setSource(source_);
  }
  // Steps to take before the planner's (see GoalSource).
  void setGoalSource(GoalSource* source) {
    source_ = source;
    planner_->setSource(source);
  }
  // Nothing to do now: no step was found.
  bool idle() const { return phase_ == Phase::Idle; }
  // The level was loaded again: what he was doing in the old one is forgotten.
  void newLevel();

 private:
  enum class Phase { Choose, Route, Walk, Aim, Confirm, Door, Idle };

  void note(const Engine& engine, const std::string& line) const;
  // (Re)builds the map when the doors that will not open now have changed.
  void refreshMap(const Engine& engine, const Rig& rig);
  void setPhase(Phase p, double now);
  void giveUp(const Engine& engine, double seconds, const char* why);
  bool planStands(const Engine& engine, const Pose& pose);
  bool routeToStand(const Pose& pose);

  Controls act(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);  // the phase's own controls
  Controls choose(const Engine& engine, const Rig& rig, const Pose& pose);
  Controls walk(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);
  Controls aim(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);
  Controls confirm(const Engine& engine, const Rig& rig, const Pose& pose);
  Controls door(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);
  Controls idle(const Engine& engine, const Pose& pose);

  // Hiding from a hunter that comes for him: going to the place, staying, coming out.
  enum class Hiding { None, Going, Inside, Leaving };
  std::optional<Controls> hideFromHunters(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap);
  bool startHiding(const Engine& engine, const Rig& rig, const Pose& pose, const HunterSight& hunter);
  // The in-wardrobe door control of the place he hides in, if it has one.
  const klickGardeCloseButton* wardrobeDoors() const;
  void endHiding(const Engine& engine);

  // Turning towards a heading and pitch, as far as the ghost allows and the control turns.
  void face(Controls& c, const Pose& pose, float heading, float pitch) const;
  // Turning so that `point` comes under the free aim point of the screen.
  void faceForTap(const Engine& engine, Controls& c, const Pose& pose, Vec3 point);
  // The movement joystick's direction for walking along `dir` (flat, unit) as he faces now.
  Vec2 stickFor(Vec3 dir, const Pose& pose, float speed) const;
  // What closed thing stands in the way along `dir`, if a tap opens it.
  SceneObject* doorAhead(const Engine& engine, const Pose& pose, Vec3 dir) const;
  bool startDoor(const Engine& engine, const Rig& rig, SceneObject* d, Phase back);
  float reachFor(const Goal& g) const;  // from the eye, kept inside the tap's reach
  float tapReachOf(const Goal& g) const;  // the goal's tap ray, a little short

  GhostWatch ghosts_;
  HunterWatch hunters_;
  KeepAway away_;
  bool runningAway_ = false;
  int runCount_ = 0;
  Hiding hiding_ = Hiding::None;
  SceneObject* hideSpot_ = nullptr;
  LifeRef hideLife_;
  double hideSince_ = 0;
  double lastDoorTap_ = -10;
  bool wasSeen_ = false;
  int seenCount_ = 0;
  int hideCount_ = 0;
  std::unique_ptr<Planner> planner_ = std::make_unique<Planner>();
  GoalSource* source_ = nullptr;
  // Whether `goal` still needs doing, as whoever chose it sees it.
  bool wanted(const Engine& engine, const Rig& rig, const Goal& goal) const;
  RouteMap map_;
  std::vector<std::uint64_t> shut_;  // the doors kept out of the map, by object id
  bool mapBuilt_ = false;
  std::int64_t mapCheckedFrame_ = -1000;
  Phase phase_ = Phase::Choose;
  double phaseSince_ = 0;
  bool hasGoal_ = false;
  Goal goal_;
  std::vector<Vec3> stands_;  // places to tap the goal from, best first
  std::size_t stand_ = 0;
  std::vector<Vec3> corners_;
  std::size_t corner_ = 0;
  int taps_ = 0;          // taps on the goal from this place
  int stuck_ = 0;         // times stuck on the way to this place
  Vec3 backOff_{0, 0, 0};  // stepping away after being stuck, until backOffUntil_
  double backOffUntil_ = -1;
  Vec3 progressAt_{0, 0, 0};
  double progressSince_ = 0;
  std::int64_t lastTryFrame_ = -1000;
  Vec2 aimPixel_{0, 0};  // where on the screen things are turned to before a tap
  std::int64_t aimPixelFrame_ = -1000;
  // The door or drawer being opened, and what to go back to.
  SceneObject* door_ = nullptr;
  LifeRef doorLife_;
  Phase afterDoor_ = Phase::Route;
  bool doorTapped_ = false;
  double doorTappedAt_ = 0;
  int doorTaps_ = 0;
  int items_ = 0;
  bool seen_ = false;  // a ghost's sighting was on last frame
  std::function<void(const std::string&)> trace_;
};

}  // namespace hm::autoplay
