#pragma once
// Which floor of the house the player is on. Trigger volumes at the ends of the main
// stairs and of the cellar flight write a floor number into the map holder
// (MapScript) when the player walks into them; the two on the main stairs also note a
// height in the roaming ghost (NPCMovement.teleportPositionY, kept for her but not
// used). The four differ only in their row of the floor table.
//
// The map holder shows the map picture of its floor and hides the other two, so the
// map dialog always shows the floor the player is on.
//
// The safe-fall zone is a trigger volume under places the ghost could fall into (the
// stairwell, the cellar ramp): when she enters it she is sent to her parking point
// at once; everyone else passes through unnoticed.
#include <optional>
#include <span>
#include "platform/core/component.h"

namespace hm {

struct NPCMovement;

// Floor numbers of the map holder.
namespace floors {
inline constexpr int ground = 1, upper = 2, cellar = 3;
}

struct MapScript : Component {
  int floor = floors::ground;
  Ref<SceneObject> Mapfloor1, Mapfloor2, MapCellar;  // the pictures of floors 1, 2 and 3

  // The picture of `floor` shown, the other two hidden; an unknown floor shows none.
  void update() override;
  static void describe(Describe<MapScript>& d);
};

enum class FloorTriggerKind { GoUpstairs, GoDownStairs, DownCellar, UpCellar };

struct FloorRow {
  FloorTriggerKind kind;
  const ComponentType& (*type)();
  int floor;                      // written into MapScript.floor
  std::optional<float> ghostY;    // written into the ghost's teleportPositionY
};

std::span<const FloorRow> floorRows();

class FloorTrigger : public Component {
 public:
  Ref<SceneObject> mapHolder;  // carries MapScript
  Ref<SceneObject> ghostGirl;  // carries NPCMovement; only the rows with a ghost height describe it
  void onTriggerEnter(Collider& other) override;
  const FloorRow& row() const { return row_; }

 protected:
  explicit FloorTrigger(FloorTriggerKind kind);

 private:
  const FloorRow& row_;
};

struct GoUpstairs : FloorTrigger {
  GoUpstairs() : FloorTrigger(FloorTriggerKind::GoUpstairs) {}
  static void describe(Describe<GoUpstairs>& d);
};

struct GoDownStairs : FloorTrigger {
  GoDownStairs() : FloorTrigger(FloorTriggerKind::GoDownStairs) {}
  static void describe(Describe<GoDownStairs>& d);
};

struct DownCellar : FloorTrigger {
  DownCellar() : FloorTrigger(FloorTriggerKind::DownCellar) {}
  static void describe(Describe<DownCellar>& d);
};

struct UpCellar : FloorTrigger {
  UpCellar() : FloorTrigger(FloorTriggerKind::UpCellar) {}
  static void describe(Describe<UpCellar>& d);
};

struct SafeFallScript : Component {
  Ref<NPCMovement> hollowmayScript;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<SafeFallScript>& d);
};

}  // namespace hm
