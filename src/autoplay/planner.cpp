/*
 * Chooses the next goal by going down a fixed order of steps and returning the first one open now:
 * potion, fuses and keys, then the chain up to the ending stairs. Progress is read afresh on each
 * call from tags, counters and flags, so a step that falls away lets the next one through. The
 * only memory kept here is the list of targets set aside, which choose consults before it offers a
 * target.
 */
#include "autoplay/planner.h"

#include <algorithm>
#include <limits>
#include "health/player_health_own.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "autoplay/rig.h"
#include "autoplay/route_map.h"
#include "autoplay/world_taps.h"
#include "world/counters.h"
#include "world/pick_up_object.h"
#include "world/tags.h"
#include "world/trigger_end_stair.h"

namespace hm::autoplay {

namespace t = worldtag;

namespace {

int fusesHeld(const Rig& rig) { return rig.fuses ? rig.fuses->proppar : 0; }
int keysHeld(const Rig& rig) { return rig.keys ? rig.keys->keys : 0; }

Goal goalFor(GoalKind kind, SceneObject* target, const char* what) {
  Goal g;
  g.kind = kind;
  g.target = target;
  g.life = target->lifeRef();
  g.tag = target->tag();
  g.what = what;
  return g;
}

}  // namespace

void Planner::setAside(const SceneObject* target, double now, double seconds) {
  // Drops the target's earlier entry, so the new time replaces the old one even when it is
  // shorter, and clears out dead objects on the way.
  std::erase_if(aside_, [&](const Aside& a) { return a.target == target || !a.life.alive(); });
  aside_.push_back({target, target->lifeRef(), now + seconds});
}

bool Planner::setAsideNow(const SceneObject* target, double now) const {
  // The life check matters because a new object may get the address of a destroyed one.
  return std::any_of(aside_.begin(), aside_.end(),
                     [&](const Aside& a) { return a.target == target && a.life.alive() && now < a.until; });
}

bool Planner::mayEnd() const { return !source_ || source_->mayEnd(); }

bool Planner::stillWanted(const Engine&, const Rig& rig, const Goal& goal) const {
  if (!goal.alive() || !goal.target->activeInHierarchy()) return false;
  switch (goal.kind) {
    case GoalKind::Take:
      // A changed tag means the tap has done its work, even if the object is still there.
      return goal.target->tag() == goal.tag;
    case GoalKind::Use:
      if (goal.tag == t::teddyPlace) return rig.pickUp && rig.pickUp->playerHaveTeddy && !rig.pickUp->teddyInPlace;
      if (goal.tag == t::fuseBox && fusesHeld(rig) < kFullSet) return false;
      return goal.target->tag() == goal.tag;
    case GoalKind::Enter:
      return rig.stairEnd && !rig.stairEnd->triggerInStairActivated;
  }
  return false;
}

bool Planner::choose(const Engine& engine, const Rig& rig, const RouteMap& map, Vec3 feet, Goal& out) {
  const double now = engine.time().time();
  const Vec3 from = feet;

  // The nearest by route of the candidates not set aside.
  auto nearest = [&](const std::vector<SceneObject*>& candidates, GoalKind kind, const char* what) {
    SceneObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (SceneObject* c : candidates) {
      if (c->destroyed() || !c->activeInHierarchy() || setAsideNow(c, now)) continue;
      const std::vector<Vec3> route = map.route(from, middleOf(*c));
      // A target without a route counts as 1e6 long, so it is picked only when no candidate has
      // one. Otherwise the straight gap from the route's end to the target's middle is added,
      // which keeps a route that stops short from looking too good.
      const float length = route.empty() ? 1e6f : RouteMap::lengthOf(from, route) + distance(route.back(), middleOf(*c));
      if (best && length >= bestLength) continue;
      best = c;
      bestLength = length;
    }
    if (best) out = goalFor(kind, best, what);
    return best != nullptr;
  };

  // A potion first when health runs low.
  if (rig.health && rig.health->health < kPotionBelow) {
    std::vector<SceneObject*> potions;
    for (SceneObject* p : engine.findAllWithTag(t::medkit))
      if (!setAsideNow(p, now)) potions.push_back(p);
    if (nearest(potions, GoalKind::Take, "potion")) return true;
  }
  const bool mayEnd = this->mayEnd();

  if (fusesHeld(rig) < kFullSet) {
    std::vector<SceneObject*> items = engine.findAllWithTag(t::propp);
    const int locked = static_cast<int>(engine.findAllWithTag(t::doorLocked).size());
    // Keys join the search only while there are more locked doors than keys in hand: with 3 locked
    // and 1 held they do, with 3 held they don't.
    if (locked > keysHeld(rig))
      for (SceneObject* k : engine.findAllWithTag(t::doorKey)) items.push_back(k);
    if (nearest(items, GoalKind::Take, "fuse or key")) {
      if (out.tag == t::doorKey) out.what = "key";
      else out.what = "fuse";
      return true;
    }
  }
  // The rest of the chain, one thing at a time.
  auto step = [&](SceneObject* target, GoalKind kind, const char* what) {
    if (!target || setAsideNow(target, now)) return false;
    out = goalFor(kind, target, what);
    return true;
  };
  if (fusesHeld(rig) >= kFullSet && step(engine.findWithTag(t::fuseBox), GoalKind::Use, "fuse box")) return true;
  if (step(engine.findWithTag(t::steelDoor), GoalKind::Use, "steel door")) return true;
  if (step(engine.findWithTag(t::benchLock), GoalKind::Use, "bench lock")) return true;
  if (step(engine.findWithTag(t::teddy), GoalKind::Take, "teddy")) return true;
  if (rig.pickUp && rig.pickUp->playerHaveTeddy && !rig.pickUp->teddyInPlace &&
      step(engine.findWithTag(t::teddyPlace), GoalKind::Use, "teddy place"))
    return true;
  // Where no ending stairs wait, the photo ends the level.
  if ((rig.stairEnd || mayEnd) && step(engine.findWithTag(t::schoolPhoto), GoalKind::Take, "school photo")) return true;
  if (mayEnd && rig.stairEnd && !rig.stairEnd->triggerInStairActivated && rig.stairEnd->object().activeInHierarchy() &&
      step(&rig.stairEnd->object(), GoalKind::Enter, "ending stairs"))
    return true;
  return false;
}

}  // namespace hm::autoplay
