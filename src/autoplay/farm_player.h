#pragma once
// Playing the farmhouse: a level won by eight diary pages and the exit door, or by
// the hidden room and the secret paper before the family.
//
// `FarmPlanner` gives the house player its steps there: for the door, every page
// (the nearest first), then the exit door once the counter holds eight; for the
// family, walking into the volume that shows the secret paper. `FarmEndings` reads
// how far an ending has come and, in the family ending, where to tap the paper once
// the scene lets it be taken (the player's controls are taken from him by then: the
// ending turns him to the paper itself).
#include <optional>
#include <vector>
#include "platform/core/life.h"
#include "platform/base/math.h"
#include "autoplay/planner.h"

namespace hm {
class Engine;
class SceneObject;
struct ClickExitDoor;
struct SetPlayerPosAndRot;
struct countBookPages;
}  // namespace hm

namespace hm::autoplay {

enum class FarmEnding { Door, Family };

// The farmhouse's parts the automatic player steers by, looked up once per scene.
struct FarmParts {
  const ClickExitDoor* exitDoor = nullptr;
  const countBookPages* pages = nullptr;       // the counter the exit door reads
  const SetPlayerPosAndRot* paper = nullptr;   // on the secret paper (hidden until the room is found)
  const SceneObject* roomTrigger = nullptr;    // the volume that shows the paper
  std::vector<const SceneObject*> pageObjects;  // what a tap counts as a page
  LifeRef life;  // the exit door's, to notice a new scene

  // The scene is one of these: an exit door with its pages, or the secret paper.
  bool valid() const { return (exitDoor && pages) || (paper && roomTrigger); }
};

FarmParts findFarmParts(const Engine& engine);

class FarmPlanner : public Planner {
 public:
  FarmPlanner(FarmEnding ending, FarmParts parts);

  bool choose(const Engine& engine, const Rig& rig, const RouteMap& map, Vec3 feet, Goal& out) override;
  bool stillWanted(const Engine& engine, const Rig& rig, const Goal& goal) const override;

 private:
  struct Page {
    const SceneObject* object;
    LifeRef life;
    Vec3 at;  // where it lay when the level began: a taken page leaves it
  };
  bool pageLies(const SceneObject& page) const;

  FarmEnding ending_;
  FarmParts parts_;
  std::vector<Page> pages_;
};

class FarmEndings {
 public:
  enum class Stage {
    Playing,
    DoorOpened,    // eight pages and the door tapped: its ending runs
    FamilyFound,   // the paper shows: the ending places him before the family
    PaperTaken,    // the paper tapped: the family ending runs to the menu
  };

  explicit FarmEndings(FarmParts parts) : parts_(std::move(parts)) {}

  Stage observe() const;
  // Where a tap reaches the paper now, once it can be taken; none before.
  std::optional<Vec2> paperTap(const Engine& engine) const;

 private:
  FarmParts parts_;
};

}  // namespace hm::autoplay
