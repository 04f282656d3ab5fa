#include "autoplay/door_tags.h"

#include <algorithm>
#include "platform/anim/animation_player.h"
#include "platform/core/scene_object.h"
#include "shell/vocabulary.h"
#include "world/tags.h"

namespace hm::autoplay {

namespace t = worldtag;

bool opensOnTap(std::string_view tag) {
  static constexpr const char* kOpens[] = {
      t::doorClosed,       t::doorLocked,         t::steelDoor,          t::lodaClosed,
      t::deskDoorHClosed,  t::deskDoorVClosed,    t::hurtsLodaClosed,    t::hurtsLodaBigClosed,
      t::medicinDoorHClosed, t::medicinDoorVClosed, t::kitchenDoorClosed};
  return std::any_of(std::begin(kOpens), std::end(kOpens), [&](const char* k) { return tag == k; });
}

bool isOpenTag(std::string_view tag) {
  static constexpr const char* kOpen[] = {
      t::doorOpen,        t::lodaOpen,           t::hurtsLodaOpen,     t::hurtsLodaBigOpen, t::deskDoorHOpen,
      t::deskDoorVOpen,   t::medicinDoorHOpen,   t::medicinDoorVOpen,  t::kitchenDoorOpen};
  return std::any_of(std::begin(kOpen), std::end(kOpen), [&](const char* k) { return tag == k; });
}

bool isLockedTag(std::string_view tag) { return tag == t::doorLocked || tag == t::steelDoorLocked; }

bool isMoving(const SceneObject& o) {
  if (!o.compareTag(vocab::tag::untagged)) return false;
  const Animation* a = o.getComponent<Animation>();
  return a && a->isPlaying();
}

}  // namespace hm::autoplay
