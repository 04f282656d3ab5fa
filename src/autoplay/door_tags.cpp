/*
 * Looks a tag up in the door table and answers from the state it finds there. A tag without a row,
 * or one whose door taps do not move, has no state, so the comparisons below come out false for
 * it. The steel door is matched by its own tags beside the table.
 */
#include "autoplay/door_tags.h"

#include <optional>
#include "platform/anim/animation_player.h"
#include "platform/core/scene_object.h"
#include "world/door_family.h"
#include "world/open_door.h"
#include "world/tags.h"

namespace hm::autoplay {

namespace {
namespace t = worldtag;

// The state of a door that taps move (not the hunter's route doors), if the tag is one.
std::optional<DoorState> tappedDoorState(std::string_view tag) {
  const std::optional<DoorTag> door = doorTagOf(tag);
  if (!door || !door->row || !tapMoves(door->row->kind)) return std::nullopt;
  return door->state;
}
}  // namespace

bool opensOnTap(std::string_view tag) {
  if (tag == t::steelDoor) return true;
  const std::optional<DoorState> s = tappedDoorState(tag);
  return s == DoorState::Closed || s == DoorState::Locked;
}

bool isOpenTag(std::string_view tag) { return tappedDoorState(tag) == DoorState::Open; }

bool needsKey(std::string_view tag) { return tappedDoorState(tag) == DoorState::Locked; }

bool isLockedTag(std::string_view tag) { return tag == t::steelDoorLocked || needsKey(tag); }

bool isMoving(const SceneObject& o) {
  const std::optional<DoorTag> door = doorTagOf(o.tag());
  // Busy alone does not count: without a running animation the door is at rest, and waiting for it
  // would not end.
  if (!door || door->state != DoorState::Busy) return false;
  const Animation* a = o.getComponent<Animation>();
  return a && a->isPlaying();
}

}  // namespace hm::autoplay
