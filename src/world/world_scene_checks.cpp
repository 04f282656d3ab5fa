// What the scene checker looks for in the house's doors and drawers:
// - every object with a tap tag can be tapped (a collider), holds each clip that taps
//   will play on it through its whole cycle of tags, and carries the door component
//   that turns those clips into its next tag;
// - no door or drawer clip outlasts the wait after which its door writes the next
//   tag (the tag would say "open" while the door still moves, or taps would start
//   the next clip in mid-swing).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/base/text.h"
#include "world/door_family.h"
#include "world/open_door.h"
#include "world/tags.h"

namespace hm {

namespace {
namespace t = worldtag;

// The two-way door whose open, closed or locked tag `tag` is, or null.
const DoorRow* doorOf(std::string_view tag) {
  const std::optional<DoorTag> door = doorTagOf(tag);
  return door ? door->row : nullptr;
}

// The tags an object tagged `tag` carries in turn as it is tapped (a locked room door
// becomes an ordinary one).
std::vector<std::string_view> tagCycle(std::string_view tag) {
  if (tag == t::steelDoorLocked) return {tag, t::steelDoor};  // the fuse box re-tags it
  std::vector<std::string_view> cycle{tag};
  if (const DoorRow* row = doorOf(tag))
    for (std::string_view next : {row->closedTag, row->openTag})
      if (next != tag) cycle.push_back(next);
  return cycle;
}

const AnimationClip* clipNamed(const Animation& a, std::string_view name) {
  for (const Ref<AnimationClip>& c : a.clips)
    if (c && c->name() == name) return c.get();
  if (a.clip && a.clip->name() == name) return a.clip.get();
  return nullptr;
}

bool hasDoorOfRow(const SceneObject& o, const DoorRow& row) {
  for (const TwoWayDoor* d : o.getComponents<TwoWayDoor>())
    if (&d->row() == &row) return true;
  return false;
}

void checkTapObject(const SceneObject& o, const SceneReport& report) {
  const std::string& tag = o.tag();
  if (!isTapTag(tag)) return;
  const std::string who = cat("\"", o.path(), "\" is tagged \"", tag, "\" but ");
  if (!o.getComponent<Collider>()) report(who + "has no collider, so no tap reaches it");
  if (const DoorRow* row = doorOf(tag); row && !hasDoorOfRow(o, *row))
    report(cat(who, "has no ", row->type().name, " to turn its clips into its next tag"));
  const Animation* anim = o.getComponent<Animation>();
  std::vector<std::string_view> asked;  // a locked door opens with the ordinary door's clip
  for (std::string_view state : tagCycle(tag)) {
    const char* clip = tapClip(state);
    if (!clip || std::find(asked.begin(), asked.end(), clip) != asked.end()) continue;
    asked.push_back(clip);
    if (!anim) {
      report(cat(who, "has no Animation for the clip \"", clip, "\" a tap plays"));
      return;
    }
    if (clipNamed(*anim, clip)) continue;
    if (state == tag)
      report(cat(who, "its Animation has no clip \"", clip, "\" for a tap to play"));
    else
      report(cat(who, "its Animation has no clip \"", clip, "\" (a tap plays it once tagged \"", state, "\")"));
  }
}

void checkTapObjects(Engine& e, const SceneReport& report) {
  for (auto& o : e.objects())
    if (!o->destroyed()) checkTapObject(*o, report);
}

void checkDoorClipLengths(Engine& e, const SceneReport& report) {
  constexpr float kSlack = 1e-4f;  // clip lengths and waits are written to a few decimals
  for (auto& o : e.objects()) {
    if (o->destroyed()) continue;
    const Animation* anim = o->getComponent<Animation>();
    if (!anim) continue;  // a door without an animation player fails loudly when it runs
    for (const TwoWayDoor* door : o->getComponents<TwoWayDoor>()) {
      const DoorRow& row = door->row();
      const struct {
        const char* clip;
        float wait;
        const char* tag;
      } moves[] = {{row.openClip, row.openWait, row.openTag}, {row.closeClip, row.closeWait, row.closedTag}};
      for (const auto& m : moves) {
        const AnimationClip* clip = clipNamed(*anim, m.clip);
        if (!clip || clip->length <= m.wait + kSlack) continue;
        report(cat(door->typeName(), " on \"", o->path(), "\": clip \"", m.clip, "\" lasts ", clip->length,
                   " s, longer than the ", m.wait, " s after which the door is tagged \"",
                   *m.tag ? m.tag : "(no tag)", "\""));
      }
    }
  }
}

}  // namespace

HM_SCENE_CHECK("tapped objects", checkTapObjects);
HM_SCENE_CHECK("door clip lengths", checkDoorClipLengths);

}  // namespace hm
