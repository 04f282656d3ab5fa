#pragma once
// Doors, drawers and cupboard doors that open and close both ways. None of them
// decides to move: whoever wants a door to move plays its open or close clip on the
// door's own animation player, and the door component turns the running clip into
// the door's tag, which is its state for everyone else:
//
//   closed (closed tag) -> open clip seen -> opening (busy tag, open wait) -> open (open tag)
//   open (open tag) -> close clip seen -> closing (busy tag, close wait) -> closed
//
// The ten kinds differ only in their row of the door table (component, clips, tags,
// waits) and in the name of their open flag. The table is the one place that says
// which tags belong to which door: the door components run on their row, the tap
// reads from it which clip a tag calls for, the scene checker what an object of a
// door tag must carry, and the automatic player which tags mean closed or open.
//
// A door holds navigation agents back with the NavMeshObstacle boxes on its object
// and its children (its stops): they are carved while it is shut and at rest, and
// not while it opens, stands open or closes.
#include <optional>
#include <span>
#include <string_view>
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace hm {

class Collider;

enum class DoorKind {
  Lodor, HurtsLodor, BigHurtsLodor, DeskDoorH, DeskDoorV,
  MedicinDoorH, MedicinDoorV, KitchenDoor, SchoolDoor, HunterRouteDoor
};

struct DoorRow {
  DoorKind kind;
  const ComponentType& (*type)();  // the door component that runs on this row
  const char* openClip;
  const char* closeClip;
  const char* openTag;
  const char* closedTag;
  float openWait;   // seconds from the open clip's start to the open tag
  float closeWait;  // seconds from the close clip's start to the closed tag
  const char* busyTag;
  const char* lockedTag;  // a scene tag for a locked door of this kind that a key opens with the open clip, or null
};

const DoorRow& doorRow(DoorKind kind);
std::span<const DoorRow> doorRows();

enum class DoorState { Closed, Open, Busy, Locked };

struct DoorTag {
  const DoorRow* row;  // null for a busy tag: it does not tell the kinds apart
  DoorState state;
};

// The door state a tag stands for, or nothing for a tag that is no door's state.
std::optional<DoorTag> doorTagOf(std::string_view tag);

class TwoWayDoor : public Component {
 public:
  void start() override;
  void update() override;
  const DoorRow& row() const { return row_; }

 protected:
  TwoWayDoor(DoorKind kind, bool& openFlag) : row_(doorRow(kind)), open_(openFlag) {}
  // A clip was seen starting / a final tag was written.
  virtual void startedMoving() {}
  virtual void cameToRest() {}

 private:
  Sequence settle(const char* tag, float seconds);
  void begin(bool opening);
  void setStops(bool shut);

  const DoorRow& row_;
  bool& open_;
};

struct openCloseLodor : TwoWayDoor {
  bool lodaOpen = false;
  openCloseLodor() : TwoWayDoor(DoorKind::Lodor, lodaOpen) {}
  static void describe(Describe<openCloseLodor>& d) { d.field("lodaOpen", &openCloseLodor::lodaOpen); }
};

struct openCloseHurtsLodor : TwoWayDoor {
  bool hurtsLodaOpen = false;
  openCloseHurtsLodor() : TwoWayDoor(DoorKind::HurtsLodor, hurtsLodaOpen) {}
  static void describe(Describe<openCloseHurtsLodor>& d) {
    d.field("hurtsLodaOpen", &openCloseHurtsLodor::hurtsLodaOpen);
  }
};

struct openCloseBigHurtsLodor : TwoWayDoor {
  bool hurtsLodaOpen = false;
  openCloseBigHurtsLodor() : TwoWayDoor(DoorKind::BigHurtsLodor, hurtsLodaOpen) {}
  static void describe(Describe<openCloseBigHurtsLodor>& d) {
    d.field("hurtsLodaOpen", &openCloseBigHurtsLodor::hurtsLodaOpen);
  }
};

struct openCloseDeskDoors : TwoWayDoor {
  bool deskDoorOpen = false;
  openCloseDeskDoors() : TwoWayDoor(DoorKind::DeskDoorH, deskDoorOpen) {}
  static void describe(Describe<openCloseDeskDoors>& d) { d.field("deskDoorOpen", &openCloseDeskDoors::deskDoorOpen); }
};

struct openCloseDeskDoorsV : TwoWayDoor {
  bool deskDoorOpen = false;
  openCloseDeskDoorsV() : TwoWayDoor(DoorKind::DeskDoorV, deskDoorOpen) {}
  static void describe(Describe<openCloseDeskDoorsV>& d) {
    d.field("deskDoorOpen", &openCloseDeskDoorsV::deskDoorOpen);
  }
};

struct openCloseMedicinDoorH : TwoWayDoor {
  bool medicinDoorOpen = false;
  openCloseMedicinDoorH() : TwoWayDoor(DoorKind::MedicinDoorH, medicinDoorOpen) {}
  static void describe(Describe<openCloseMedicinDoorH>& d) {
    d.field("medicinDoorOpen", &openCloseMedicinDoorH::medicinDoorOpen);
  }
};

struct openCloseMedicinDoorV : TwoWayDoor {
  bool medicinDoorOpen = false;
  openCloseMedicinDoorV() : TwoWayDoor(DoorKind::MedicinDoorV, medicinDoorOpen) {}
  static void describe(Describe<openCloseMedicinDoorV>& d) {
    d.field("medicinDoorOpen", &openCloseMedicinDoorV::medicinDoorOpen);
  }
};

struct openCloseKitchenDoor : TwoWayDoor {
  bool kitchenDoorOpen = false;
  openCloseKitchenDoor() : TwoWayDoor(DoorKind::KitchenDoor, kitchenDoorOpen) {}
  static void describe(Describe<openCloseKitchenDoor>& d) {
    d.field("kitchenDoorOpen", &openCloseKitchenDoor::kitchenDoorOpen);
  }
};

// The ordinary room door. While it swings (DoorMoving) the player walks through it:
// a player entering its trigger volume stops colliding with the door. Once it is at
// rest, the next collider that enters collides with it again, whoever it is.
struct openCloseSchoolDoors : TwoWayDoor {
  bool schoolDoorOpen = false;
  bool DoorMoving = false;
  openCloseSchoolDoors() : TwoWayDoor(DoorKind::SchoolDoor, schoolDoorOpen) {}
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<openCloseSchoolDoors>& d) {
    d.field("schoolDoorOpen", &openCloseSchoolDoors::schoolDoorOpen).field("DoorMoving", &openCloseSchoolDoors::DoorMoving);
  }

 protected:
  void startedMoving() override { DoorMoving = true; }
  void cameToRest() override { DoorMoving = false; }

 private:
  Collider* solidCollider() const;
};

// A room door on the hunter's routes; its tags are read by the hunter only, and it
// carries no tag while it moves.
struct DoorOpenClosed : TwoWayDoor {
  bool doorOpen = false;
  DoorOpenClosed() : TwoWayDoor(DoorKind::HunterRouteDoor, doorOpen) {}
  static void describe(Describe<DoorOpenClosed>& d) { d.field("doorOpen", &DoorOpenClosed::doorOpen); }
};

}  // namespace hm
