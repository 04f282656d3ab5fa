#pragma once
// Doors that hold the hunter back. A room door or a wardrobe has a health count; each
// blow of the hunter's hand into the door's hit volume takes some off, and at 0 or
// below the door is swapped for its broken model, its stops (which also block the
// navigation mesh) are hidden so the way is free, the hunter is told it no longer
// stands at a door it must break, and shortly after the health object removes itself.
//
//   intact (doorHealth > 0) -> broken (doorDead, broken model shown) -> gone
//
// Health is never restored, and a door breaks once: later blows only lower the number
// and sound. The object carrying the health component must not hold the doors under
// it, because it destroys itself (and everything under it) after the break.
#include <initializer_list>
#include <span>
#include <vector>
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class AudioClip;

enum class Breakable { RoomDoor, Wardrobe };

// What sets a family member apart: the hand that strikes it, the blow, and how long
// the health object stays once the door is broken.
struct BreakableRow {
  Breakable kind;
  const ComponentType& (*type)();  // the health component
  const ComponentType& (*hitType)();  // the hit volume that takes blows off it
  const char* handTag;  // the tag of the hand collider whose entry is a blow
  int blow;             // health one blow takes
  float goneAfter;      // seconds from the break until the health object is destroyed
};

const BreakableRow& breakableRow(Breakable kind);
std::span<const BreakableRow> breakableRows();

class BreakableDoor : public Component {
 public:
  static constexpr int kFullHealth = 90;

  Ref<AudioClip> doorSmashLjud;
  int doorHealth = kFullHealth;
  bool doorDead = false;
  Ref<SceneObject> monster;  // carries AIfollow

  void update() override;
  const BreakableRow& row() const { return row_; }
  // The intact doors and their broken versions (the scene checker reads these).
  struct Part {
    const char* field;
    const Ref<SceneObject>* ref;
    bool broken;
  };
  virtual std::vector<Part> doorParts() const = 0;
  // The stops that keep the hunter out of the doorway while the door stands.
  virtual std::vector<Part> doorStops() const = 0;

 protected:
  explicit BreakableDoor(Breakable kind) : row_(breakableRow(kind)) {}
  virtual void breakApart() = 0;
  void setBreakDoor(bool on) const;
  // Renderers and solid colliders off: the intact door is gone from sight and way.
  void switchOff(SceneObject& door, std::initializer_list<const SceneObject*> keep) const;

 private:
  const BreakableRow& row_;
};

// A room door. Its hit volume is a MonsterHandHitDoor, its attack volume a
// breakDoorTrigger (the `Trigger` object).
struct DoorHealth : BreakableDoor {
  static constexpr Breakable kKind = Breakable::RoomDoor;
  Ref<SceneObject> door, brokenDoor;
  Ref<SceneObject> DoorStop, Trigger;  // active while the door stands

  DoorHealth() : BreakableDoor(kKind) {}
  std::vector<Part> doorParts() const override {
    return {{"door", &door, false}, {"brokenDoor", &brokenDoor, true}};
  }
  std::vector<Part> doorStops() const override { return {{"DoorStop", &DoorStop, false}}; }
  static void describe(Describe<DoorHealth>& d);

 protected:
  void breakApart() override;

 private:
  Sequence fall();
};

// A wardrobe: two leaves, and the component's own trigger volume is the attack
// volume (the hunter in it may strike). Breaking it also takes away the in-wardrobe
// door control.
struct gardeDoorHealth : BreakableDoor {
  static constexpr Breakable kKind = Breakable::Wardrobe;
  Ref<SceneObject> door1, door2, brokenDoor1, brokenDoor2;
  Ref<SceneObject> closeGardeDoors;
  Ref<SceneObject> DoorStop1, DoorStop2, Trigger;

  gardeDoorHealth() : BreakableDoor(kKind) {}
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  std::vector<Part> doorParts() const override {
    return {{"door1", &door1, false}, {"door2", &door2, false},
            {"brokenDoor1", &brokenDoor1, true}, {"brokenDoor2", &brokenDoor2, true}};
  }
  std::vector<Part> doorStops() const override {
    return {{"DoorStop1", &DoorStop1, false}, {"DoorStop2", &DoorStop2, false}};
  }
  static void describe(Describe<gardeDoorHealth>& d);

 protected:
  void breakApart() override;

 private:
  Sequence fall();
};

// A hit volume on a door: each entry of the hunter's striking hand is one blow on the
// health component of `doorHealthHolder`, with its sound.
template <class Health>
struct HandHitDoor : Component {
  Ref<AudioClip> doorSmashLjud;
  Ref<SceneObject> doorHealthHolder;  // carries Health

  void onTriggerEnter(Collider& other) override;
};

struct MonsterHandHitDoor : HandHitDoor<DoorHealth> {
  static void describe(Describe<MonsterHandHitDoor>& d);
};

struct monsterHandHitGardeDoor : HandHitDoor<gardeDoorHealth> {
  static void describe(Describe<monsterHandHitGardeDoor>& d);
};


}  // namespace hm
