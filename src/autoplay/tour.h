#pragma once
// The tour of a level's trigger volumes: the automatic player walks to every volume
// in turn (the nearest by route first, opening doors on the way, taking the keys and
// doing the fuse chain when what is left lies behind a locked or steel door), and
// for each one says when he walked in and what it changed (see tour_watch.h).
//
// The volumes are the trigger colliders of the level that stand still and carry a
// component of their own, but not those kept for the hunter (its door zones, its
// hands' hits, a wardrobe's door health) nor the hiding places, which change only
// what the hunter knows. A volume that ends the level (the ending stairs) is walked
// into last, once nothing else is left. A volume removed by another before he got
// to it (one of the baby bed's three, which remove each other), or one still
// waiting when the level ended (he died, or the ending ran), is toured again from a
// fresh load of the level: the next pass goes to those only.
//
// A volume that stays after an entry that changed nothing (a show-the-ghost volume
// walked into while she was shown) is walked into again once nothing new is left, up
// to twice; and in a fresh load the volumes that armed the ones still to be toured
// (the baby's look that shows the bed's three) are walked into again first.
//
// Report, one line per volume in the order of the level, then the summary:
//
//   tour: <object path> entered=<frame|-> effect=<what changed, or none>
//   toured=<entered>/<volumes> fired=<entered with an effect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/life.h"
#include "platform/physics/bounds.h"
#include "autoplay/planner.h"
#include "autoplay/tour_watch.h"

namespace hm {
class Engine;
class SceneObject;
}  // namespace hm

namespace hm::autoplay {

struct Rig;

class Tour : public GoalSource {
 public:
  static constexpr double kWatchSeconds = 3;  // effects after an entry are looked for this long
  static constexpr int kTriesPerLoad = 4;     // times a volume is chosen in one load before it is left
  static constexpr int kMostLoads = 4;
  static constexpr int kRetries = 2;          // walks into a volume that changed nothing, later

  // Each frame of the level, before the player decides: finds the volumes (the
  // first time, and those that show up later), takes the state of the ones he is
  // about to walk into, sees which he walked into and watches what they change.
  void observe(const Engine& engine, const Rig& rig);
  // The level is left (a scene change): what was being watched ends now.
  void levelLeft();
  // A new load of the level begins.
  void levelLoaded();
  // The level ends before he got round (he died, or a volume set off an ending):
  // a volume whose entry is being watched ends the level, and is walked into last
  // from now on; what is left is worth a fresh load.
  void levelEnding();

  bool choose(const Engine& engine, const Rig& rig, const RouteMap& map, const Planner& planner, Vec3 feet,
              Goal& out) override;
  bool stillWanted(const Goal& goal) const override;
  bool mayEnd() const override;
  // In a fresh load: the volumes that removed ones still to be toured, kept off the
  // routes so that walking to those does not set them off again.
  std::vector<KeptOut> keepOut() const override;

  // Nothing is left to do in this load: nothing watched, and nothing he can still
  // walk into (every volume entered, or the player has had nothing to do for a while).
  bool doneHere(bool playerIdleLong) const;
  // Volumes not entered yet that a fresh load would bring back: removed by another
  // before he got there, or left when the level ended early (and loads left).
  bool wantsAnotherLoad() const;
  int loads() const { return loads_; }

  std::vector<std::string> lines() const;
  std::string report() const;  // the lines and the summary, one per line
  bool allFired() const;

 private:
  struct Volume {
    std::string path;
    SceneObject* object = nullptr;
    LifeRef life;
    Bounds bounds;
    bool endsLevel = false;
    bool wasActive = false;
    std::unique_ptr<VolumeReach> reach;
    bool taken = false;          // its reach's state was taken this frame or before
    std::int64_t entered = -1;   // frame count at the entry
    std::int64_t watchUntil = -1;
    bool watched = false;        // the watch after the entry is over
    std::string effect;
    bool fired = false;
    int tries = 0;               // times chosen in this load
    bool worthAgain = false;     // not entered, and a fresh load would bring it back
    std::vector<std::string> spoiled;  // volumes that went while this one's entry was watched
    std::string armedBy;         // the volume whose entry showed this one
    bool retry = false;          // entered, changed nothing, still armed: walked into again later
    bool firstAgain = false;     // changed nothing in an earlier load: walked into first in this one
    int retries = 0;
    std::int64_t lastIn = -1;    // frame count at the last time he walked in (this load)
  };

  void discover(const Engine& engine, const Rig& rig);
  void finishWatch(Volume& v);
  bool enterable(const Volume& v) const;
  bool armed(const Volume& v) const;  // alive and active in this load
  // Walked to again in this load: it shows volumes still to be toured that it armed
  // in an earlier load.
  bool armsWaiting(const Volume& v) const;
  bool wanting(const Volume& v) const;
  void startWatch(Volume& v, std::int64_t frame);
  Volume* find(const SceneObject* o);
  const Volume* find(const SceneObject* o) const;

  std::vector<Volume> volumes_;
  std::int64_t lastScan_ = -1000;
  int loads_ = 1;
  static constexpr std::int64_t kDeeperFrames = 90;  // walking on into a volume after its edge
  Vec3 centre_{0, 0, 0};  // of the player's body, last frame
  std::int64_t lastFrame_ = 0;
  mutable bool reachableLeft_ = true;  // the last choose found a volume it can walk to
};

}  // namespace hm::autoplay
