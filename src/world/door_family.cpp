/*
 * Turns the clips running on a door into its tag and the state of its navigation stops. Each frame
 * update looks for the clip that would reverse the open flag; `begin` then flips the flag, writes
 * the busy tag and starts `settle`, which writes the final tag after the row's wait. The flag
 * lives in the derived component and is shared with the base by reference, so it tells which way
 * the door last began to move, not that it has arrived.
 */
#include "world/door_family.h"

#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/core/scene_object.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/tags.h"

namespace hm {

namespace {
namespace t = worldtag;
using vocab::tag::untagged;
using K = DoorKind;

// The doors' clips must fit these waits, so that the final tag comes when the
// movement has ended. In the order of DoorKind.
const DoorRow kDoorRows[] = {
    // kind              component                               open clip           close clip           open tag             closed tag             open  close busy      locked
    {K::Lodor,           &componentType<openCloseLodor>,         "LodaNyOpen",       "LodaNyClose",       t::lodaOpen,         t::lodaClosed,         0.6f, 0.6f, untagged, nullptr},
    {K::HurtsLodor,      &componentType<openCloseHurtsLodor>,    "HurtsLodaOpen",    "HurtsLodaClose",    t::hurtsLodaOpen,    t::hurtsLodaClosed,    0.6f, 0.6f, untagged, nullptr},
    {K::BigHurtsLodor,   &componentType<openCloseBigHurtsLodor>, "HurtsBigLodaOpen", "HurtsBigLodaClose", t::hurtsLodaBigOpen, t::hurtsLodaBigClosed, 0.6f, 0.6f, untagged, nullptr},
    {K::DeskDoorH,       &componentType<openCloseDeskDoors>,     "DeskDoorOpenH",    "DeskDoorCloseH",    t::deskDoorHOpen,    t::deskDoorHClosed,    0.6f, 0.6f, untagged, nullptr},
    {K::DeskDoorV,       &componentType<openCloseDeskDoorsV>,    "DeskDoorOpenV",    "DeskDoorCloseV",    t::deskDoorVOpen,    t::deskDoorVClosed,    0.6f, 0.6f, untagged, nullptr},
    {K::MedicinDoorH,    &componentType<openCloseMedicinDoorH>,  "MedicinDoorOpenH", "MedicinDoorCloseH", t::medicinDoorHOpen, t::medicinDoorHClosed, 0.6f, 0.6f, untagged, nullptr},
    {K::MedicinDoorV,    &componentType<openCloseMedicinDoorV>,  "MedicinDoorOpenV", "MedicinDoorCloseV", t::medicinDoorVOpen, t::medicinDoorVClosed, 0.6f, 0.6f, untagged, nullptr},
    {K::KitchenDoor,     &componentType<openCloseKitchenDoor>,   "KitchenDoorOpen",  "KitchenDoorClose",  t::kitchenDoorOpen,  t::kitchenDoorClosed,  0.6f, 0.6f, untagged, nullptr},
    {K::SchoolDoor,      &componentType<openCloseSchoolDoors>,   "schoolDoor",       "schoolDoorClose",   t::doorOpen,         t::doorClosed,         3.0f, 1.0f, untagged, t::doorLocked},
    {K::HunterRouteDoor, &componentType<DoorOpenClosed>,         "dooropen",         "doorclosed",        t::hunterDoorOpen,   t::hunterDoorClosed,   1.0f, 1.0f, "",       nullptr},
};
}  // namespace

// Indexes by the enum's value, so each row must stand at its kind's position: SchoolDoor is 8 and
// reads the ninth row. A kind without a row would read past the table.
const DoorRow& doorRow(DoorKind kind) { return kDoorRows[static_cast<int>(kind)]; }

std::span<const DoorRow> doorRows() { return kDoorRows; }

// Open, closed and locked tags name one kind each; the busy tags are shared.
std::optional<DoorTag> doorTagOf(std::string_view tag) {
  for (const DoorRow& row : kDoorRows) {
    if (tag == row.closedTag) return DoorTag{&row, DoorState::Closed};
    if (tag == row.openTag) return DoorTag{&row, DoorState::Open};
    // The null test comes first because a string_view must not be compared with a null pointer.
    if (row.lockedTag && tag == row.lockedTag) return DoorTag{&row, DoorState::Locked};
  }
  // Tried only after the own tags of all rows. Which row matches does not matter, since the result
  // carries none.
  for (const DoorRow& row : kDoorRows)
    if (tag == row.busyTag) return DoorTag{nullptr, DoorState::Busy};
  return std::nullopt;
}

// Takes the flag as the scene set it: a door that starts open starts with its stops uncarved. No
// tag is written here, so the scene's tag has to agree with the flag.
void TwoWayDoor::start() { setStops(!open_); }

void TwoWayDoor::setStops(bool shut) {
  for (NavMeshObstacle* stop : object().getComponentsInChildren<NavMeshObstacle>(true)) stop->setCarving(shut);
}

void TwoWayDoor::update() {
  Animation& anim = componentOn<Animation>(object(), *this, "Animation");
  if (!open_) {
    if (anim.isPlaying(row_.openClip)) begin(true);
    // Still shut, so there is no closing to look for. After `begin(true)` the flag is set and the
    // close clip is checked in this same frame.
    if (!open_) return;
  }
  if (anim.isPlaying(row_.closeClip)) begin(false);
}

// The flag flips once per clip start, so each start gives one busy tag and one
// final tag.
void TwoWayDoor::begin(bool opening) {
  open_ = opening;
  object().setTag(row_.busyTag);
  setStops(false);  // a moving door is in nobody's way for long
  startedMoving();
  // A school door gets its open tag 3 s after the open clip was seen, but its closed tag 1 s after
  // the close clip.
  startSequence(opening ? settle(row_.openTag, row_.openWait) : settle(row_.closedTag, row_.closeWait));
}

Sequence TwoWayDoor::settle(const char* tag, float seconds) {
  co_await wait(seconds);
  object().setTag(tag);
  // Reads the flag when the wait is over, so the stops are carved again only if the latest
  // movement was a closing.
  setStops(!open_);
  cameToRest();
}

// The first collider on the door's own object that is not a trigger; null when it has only
// triggers.
Collider* openCloseSchoolDoors::solidCollider() const {
  for (Collider* c : object().getComponents<Collider>())
    if (!c->isTrigger) return c;
  return nullptr;
}

void openCloseSchoolDoors::onTriggerEnter(Collider& other) {
  Collider* door = solidCollider();
  // Without a solid collider there is no pair to set, and the door is not paired with itself.
  if (!door || door == &other) return;
  PhysicsWorld& physics = PhysicsWorld::of(engine());
  // The pair is set only on entry. During a swing, entrants other than the player keep the setting
  // they had.
  if (!DoorMoving)
    physics.ignoreCollision(*door, other, false);
  else if (other.object().compareTag(vocab::tag::player))
    physics.ignoreCollision(*door, other, true);
}

// Only the concrete doors are registered, not their base. A new kind needs an enum value, a table
// row at the same position and a line here.
HM_COMPONENT(openCloseLodor);
HM_COMPONENT(openCloseHurtsLodor);
HM_COMPONENT(openCloseBigHurtsLodor);
HM_COMPONENT(openCloseDeskDoors);
HM_COMPONENT(openCloseDeskDoorsV);
HM_COMPONENT(openCloseMedicinDoorH);
HM_COMPONENT(openCloseMedicinDoorV);
HM_COMPONENT(openCloseKitchenDoor);
HM_COMPONENT(openCloseSchoolDoors);
HM_COMPONENT(DoorOpenClosed);

}  // namespace hm
