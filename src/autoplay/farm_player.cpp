/*
 * Finds the farmhouse's parts in the scene, then turns them into goals for the house player and
 * into a reading of the ending. The parts are gathered in one pass, hidden ones included, and the
 * planner notes where the pages lay at that moment; later answers compare the live scene with that
 * record. Progress is not stored: it is read afresh from the counter, the exit door and the paper
 * on each call.
 */
#include "autoplay/farm_player.h"

#include <limits>
#include "enemies/hollowmay_triggers.h"
#include "menus/set_player_pos_and_rot.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "autoplay/route_map.h"
#include "autoplay/world_taps.h"
#include "world/click_exit_door.h"
#include "world/counters.h"
#include "world/on_tap.h"

namespace hm::autoplay {

namespace {

constexpr int kPagesToWin = 8;
constexpr float kPageMoved = 0.05f;  // metres: a page this far from where it lay is taken

// Every component of a type on the world's objects, shown or not.
template <class T>
std::vector<const T*> allAnywhere(const Engine& engine) {
  // The paper is still hidden when the parts are looked up, so a search limited to shown objects
  // would miss it.
  std::vector<const T*> out;
  for (auto& o : engine.objects())
    if (!o->destroyed())
      for (const T* t : o->getComponents<T>()) out.push_back(t);
  return out;
}

Goal goalOn(GoalKind kind, const SceneObject* target, const char* what) {
  Goal g;
  g.kind = kind;
  // A goal holds a mutable pointer while the search yields const ones; nothing here writes through
  // it.
  g.target = const_cast<SceneObject*>(target);
  g.life = target->lifeRef();
  g.tag = target->tag();
  g.what = what;
  return g;
}

bool shown(const SceneObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }

}  // namespace

FarmParts findFarmParts(const Engine& engine) {
  FarmParts p;
  for (const ClickExitDoor* d : allAnywhere<ClickExitDoor>(engine)) {
    p.exitDoor = d;
    p.life = d->object().lifeRef();
    if (const SceneObject* holder = d->pages.get()) p.pages = holder->getComponent<countBookPages>();
    break;
  }
  for (const SetPlayerPosAndRot* s : allAnywhere<SetPlayerPosAndRot>(engine)) {
    p.paper = s;
    break;
  }
  // The volume that shows the paper when he walks in.
  if (p.paper)
    for (const HollowmayStartScript* h : allAnywhere<HollowmayStartScript>(engine))
      if (h->hollowmayActive.get() == &p.paper->object() || h->hollowmayVisible.get() == &p.paper->object()) {
        p.roomTrigger = &h->object();
        break;
      }
  // A page is what a tap counts on the exit door's counter.
  for (const OnTap* t : allAnywhere<OnTap>(engine))
    if (p.pages && t->target.get() == p.pages && t->op == "countUpBookPages") p.pageObjects.push_back(&t->object());
  return p;
}

FarmPlanner::FarmPlanner(FarmEnding ending, FarmParts parts) : ending_(ending), parts_(std::move(parts)) {
  // These places are what pageLies measures against, so the planner has to be built while the
  // pages still lie untouched.
  for (const SceneObject* o : parts_.pageObjects) pages_.push_back({o, o->lifeRef(), o->position()});
}

bool FarmPlanner::pageLies(const SceneObject& page) const {
  for (const Page& p : pages_)
    if (p.object == &page) {
      // Life is tested first because the stored pointer can outlast the object.
      if (!p.life.alive() || !page.activeInHierarchy()) return false;
      const Animation* a = page.getComponent<Animation>();
      return distance(page.position(), p.at) < kPageMoved && !(a && a->isPlaying());
    }
  return false;
}

bool FarmPlanner::choose(const Engine& engine, const Rig&, const RouteMap& map, Vec3 feet, Goal& out) {
  const double now = engine.time().time();
  if (ending_ == FarmEnding::Family) {
    // A room trigger is looked for after a paper was found, so a trigger here means the paper
    // pointer is set.
    if (!parts_.roomTrigger || shown(&parts_.paper->object()) || setAsideNow(parts_.roomTrigger, now)) return false;
    out = goalOn(GoalKind::Enter, parts_.roomTrigger, "hidden room");
    return true;
  }
  if (!parts_.exitDoor || !parts_.pages) return false;
  if (parts_.pages->bookPages >= kPagesToWin) {
    const SceneObject* door = parts_.exitDoor->doorCollider.get();
    if (!door || parts_.exitDoor->fadeOK || setAsideNow(door, now)) return false;
    out = goalOn(GoalKind::Use, door, "exit door");
    // Replaces the default tap length that the house player falls back on when reach is zero.
    out.reach = ClickExitDoor::kReach;
    out.mask = LayerMask::defaultRaycast();
    return true;
  }
  // The nearest page by route that still lies where it was.
  const Page* best = nullptr;
  float bestLength = std::numeric_limits<float>::max();
  for (const Page& p : pages_) {
    if (!pageLies(*p.object) || setAsideNow(p.object, now)) continue;
    const std::vector<Vec3> route = map.route(feet, p.at);
    // A page without a route gets 1e6 rather than being skipped, so it comes last but is still
    // offered. With a 6 m route that ends 0.5 m from the page the length is 6.5.
    const float length = route.empty() ? 1e6f : RouteMap::lengthOf(feet, route) + distance(route.back(), p.at);
    if (best && length >= bestLength) continue;
    best = &p;
    bestLength = length;
  }
  if (!best) return false;
  out = goalOn(GoalKind::Take, best->object, "page");
  if (const OnTap* t = best->object->getComponent<OnTap>()) {
    out.reach = t->reach;
    out.mask = t->layerMask;
  }
  return true;
}

// The house player takes a no as success after a tap and as a reason to drop the goal before one,
// so each case tests the effect in the scene and not the tap.
bool FarmPlanner::stillWanted(const Engine&, const Rig&, const Goal& goal) const {
  if (!goal.alive()) return false;
  switch (goal.kind) {
    case GoalKind::Take: return pageLies(*goal.target);
    case GoalKind::Use: return goal.target->activeInHierarchy() && parts_.exitDoor && !parts_.exitDoor->fadeOK;
    case GoalKind::Enter: return parts_.paper && !shown(&parts_.paper->object());
  }
  return false;
}

FarmEndings::Stage FarmEndings::observe() const {
  if (parts_.exitDoor && parts_.life.alive() && parts_.exitDoor->fadeOK) return Stage::DoorOpened;
  if (!parts_.paper) return Stage::Playing;
  const SceneObject& paper = parts_.paper->object();
  // A tap that took it marks it spent (and hides it a second later).
  if (paper.compareTag(SetPlayerPosAndRot::kSpentTag)) return Stage::PaperTaken;
  // Has to follow the spent test: a taken paper still shows for a second and would read as
  // FamilyFound.
  if (shown(&paper)) return Stage::FamilyFound;
  return Stage::Playing;
}

std::optional<Vec2> FarmEndings::paperTap(const Engine& engine) const {
  if (!parts_.paper) return std::nullopt;
  const SceneObject& paper = parts_.paper->object();
  if (!shown(&paper) || !paper.compareTag(SetPlayerPosAndRot::kTappableTag)) return std::nullopt;
  const OnTap* t = paper.getComponent<OnTap>();
  // Aims 5 cm short of the reach, as the house player does. The pixel may be empty when the paper
  // cannot be hit from here, which gives the caller none for this frame.
  return aimAt(engine, paper, (t ? t->reach : kTapLength) - 0.05f, t ? t->layerMask : LayerMask::defaultRaycast()).pixel;
}

}  // namespace hm::autoplay
