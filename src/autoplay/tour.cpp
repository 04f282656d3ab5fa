#include "autoplay/tour.h"

#include <algorithm>
#include <limits>
#include <map>
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "autoplay/rig.h"
#include "autoplay/route_map.h"
#include "autoplay/world_taps.h"
#include "health/player_health_own.h"
#include "world/door_family.h"
#include "world/tags.h"
#include "world/trigger_end_stair.h"

namespace hm::autoplay {

namespace {

constexpr std::int64_t kScanFrames = 60;   // volumes shown later are looked for this often
constexpr float kTakeWithin = 2.5f;        // metres: the reach's state is taken this near

// Trigger colliders kept for the hunter, the hiding places and the ghost's safe-fall
// zones: no scare of the player's.
constexpr std::string_view kNotTheTours[] = {"EnemyOpenDoors",    "breakDoorTrigger",        "MonsterHandHitDoor",
                                              "monsterHandHitGardeDoor", "gardeDoorHealth", "HidingTrigger",
                                              "gardeTriggerScript", "SafeFallScript"};

bool engineOwn(const Component& c) {
  return dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c) ||
         dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const Animation*>(&c) ||
         dynamic_cast<const AudioSource*>(&c);
}

bool isDoor(const Component& c) {
  const auto rows = doorRows();
  return std::any_of(rows.begin(), rows.end(), [&](const DoorRow& r) { return &r.type() == &c.type(); });
}

const Collider* triggerOf(const SceneObject& o) {
  for (const Collider* c : o.getComponents<Collider>())
    if (c->isTrigger && !dynamic_cast<const CharacterController*>(c)) return c;
  return nullptr;
}

bool isTourVolume(const SceneObject& o, const SceneObject* player) {
  if (o.destroyed() || !triggerOf(o)) return false;
  if (player && (&o == player || o.isChildOf(*player))) return false;
  bool own = false;
  for (const auto& c : o.components()) {
    if (c->destroyed() || engineOwn(*c)) continue;
    if (isDoor(*c)) return false;  // a door's own volume, which lets the player by while it swings
    if (std::find(std::begin(kNotTheTours), std::end(kNotTheTours), c->typeName()) != std::end(kNotTheTours))
      return false;
    own = true;
  }
  return own && !onSomethingMoving(o);
}

// The player's capsule as spheres along its axis, which lie within it.
struct Body {
  Vec3 centre{0, 0, 0};
  std::vector<Vec3> spheres;
  float radius = 0.4f;

  // The capsule overlaps the box (or comes within `margin` of it).
  bool near(const Bounds& b, float margin) const {
    return std::any_of(spheres.begin(), spheres.end(), [&](Vec3 p) {
      const Vec3 q(std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y),
                   std::clamp(p.z, b.min.z, b.max.z));
      return length(p - q) <= radius + margin;
    });
  }
  bool meets(const Bounds& b) const { return near(b, 0.05f); }
};

Body bodyOf(const Rig& rig) {
  Body body;
  body.centre = rig.player->position() + (rig.body ? rig.body->center : Vec3(0, 0, 0));
  body.radius = rig.body ? rig.body->radius : 0.4f;
  const float half = std::max(0.0f, (rig.body ? rig.body->height : 1.8f) * 0.5f - body.radius);
  for (float t : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) body.spheres.push_back(body.centre + Vec3(0, half * t, 0));
  return body;
}

// The colliders the player's capsule overlaps.
std::vector<Collider*> touching(const Engine& engine, const Body& body, const SceneObject* player) {
  std::vector<Collider*> out;
  const PhysicsWorld* physics = engine.module<PhysicsWorld>();
  if (!physics) return out;
  for (Vec3 p : body.spheres)
    for (Collider* c : physics->overlapSphere(p, body.radius, LayerMask::everything(), QueryTriggers::Collide, player))
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

}  // namespace

Tour::Volume* Tour::find(const SceneObject* o) {
  for (Volume& v : volumes_)
    if (v.object == o && v.life.alive()) return &v;
  return nullptr;
}

const Tour::Volume* Tour::find(const SceneObject* o) const { return const_cast<Tour*>(this)->find(o); }

void Tour::discover(const Engine& engine, const Rig& rig) {
  const std::int64_t frame = engine.time().frameCount();
  if (frame - lastScan_ < kScanFrames) return;
  lastScan_ = frame;
  std::map<std::string, int> seen;  // volumes met so far by path in this scan: twins keep their order
  for (const auto& o : engine.objects()) {
    if (!isTourVolume(*o, rig.player)) continue;
    const std::string path = o->path();
    const int nth = seen[path]++;
    if (find(o.get())) continue;
    // The same volume as in an earlier load, or one new to the tour.
    Volume* same = nullptr;
    int n = 0;
    for (Volume& v : volumes_)
      if (v.path == path && n++ == nth) same = &v;
    if (!same) {
      volumes_.emplace_back();
      same = &volumes_.back();
      same->path = path;
    }
    if (same->object && same->life.alive()) continue;  // its twin of this load holds the place
    same->object = o.get();
    same->life = o->lifeRef();
    same->bounds = triggerOf(*o)->bounds();
    same->endsLevel = same->endsLevel || o->getComponent<triggerEndStair>() != nullptr;
    same->wasActive = o->activeInHierarchy();
    same->reach = std::make_unique<VolumeReach>(*o);
    same->taken = false;
  }
}

void Tour::finishWatch(Volume& v) {
  if (v.watched || v.entered < 0) return;
  v.watched = true;
  const std::vector<std::string>& effects = v.reach ? v.reach->effects() : std::vector<std::string>{};
  v.fired = !effects.empty();
  v.retry = !v.fired && v.retries < kRetries && armed(v);
  // Changed nothing: a fresh load may give it the state it acts on (a volume that
  // disarms another, walked into after that one went).
  if (!v.fired) v.worthAgain = true;
  if (effects.empty()) {
    v.effect = v.reach && v.reach->removedItself() ? "none (it only removed itself)" : "none";
    return;
  }
  v.effect.clear();
  for (const std::string& e : effects) v.effect += (v.effect.empty() ? "" : ", ") + e;
  if (v.reach->removedItself()) v.effect += ", removed itself";
}

void Tour::observe(const Engine& engine, const Rig& rig) {
  if (!rig.player) return;
  discover(engine, rig);
  const std::int64_t frame = engine.time().frameCount();
  lastFrame_ = frame;
  const Body body = bodyOf(rig);
  centre_ = body.centre;
  const std::vector<Collider*> inside = touching(engine, body, rig.player);
  // Entries first: a volume that removes others as he walks in is known before what
  // it removed is looked at.
  for (Volume& v : volumes_) {
    if (!v.object) continue;
    const bool active = armed(v);
    bool walkedIn = false;
    if (active) {
      if (const Collider* c = triggerOf(*v.object)) v.bounds = c->bounds();
      walkedIn = std::any_of(inside.begin(), inside.end(), [&](const Collider* c) { return &c->object() == v.object; });
    } else if (v.wasActive && v.taken && body.meets(v.bounds)) {
      walkedIn = true;  // it went the frame he walked in (it removes itself at once)
    }
    const bool wasIn = v.lastIn >= 0 && v.lastIn == frame - 1;
    if (walkedIn) v.lastIn = frame;
    if (!walkedIn || wasIn) continue;
    if (v.entered < 0 || v.retry) startWatch(v, frame);
  }
  for (Volume& v : volumes_) {
    if (v.entered >= 0 && !v.watched) {
      if (v.reach) v.reach->compare(engine);
      if (frame >= v.watchUntil) finishWatch(v);
    }
    if (!v.object) continue;
    const bool alive = v.life.alive() && !v.object->destroyed();
    const bool active = alive && v.object->activeInHierarchy();
    if (v.entered < 0 && active && !v.wasActive && v.armedBy.empty()) {
      // Shown while an entry was watched: by the latest of them.
      const Volume* by = nullptr;
      for (const Volume& w : volumes_)
        if (w.entered >= 0 && !w.watched && &w != &v && (!by || w.entered > by->entered)) by = &w;
      if (by) v.armedBy = by->path;
    }
    v.wasActive = active;
    if (v.entered >= 0 && !v.retry) {
      if (!alive) v.object = nullptr;
      continue;
    }
    if (!alive) {
      // Removed by something else before he got there: by the volume whose entry is
      // being watched (one of the baby bed's three removes the other two).
      v.object = nullptr;
      v.retry = false;
      if (v.entered >= 0) continue;
      v.worthAgain = true;
      for (Volume& w : volumes_)
        if (w.entered >= 0 && !w.watched) w.spoiled.push_back(v.path);
      continue;
    }
    // About to walk in: the state just before.
    if (active && v.reach && body.near(v.bounds, kTakeWithin)) {
      v.reach->take(engine);
      v.taken = true;
    }
  }
}

void Tour::levelLeft() {
  for (Volume& v : volumes_) {
    finishWatch(v);
    v.object = nullptr;
    v.life = LifeRef();
    v.taken = false;
  }
}

void Tour::levelEnding() {
  for (Volume& v : volumes_) {
    if (v.entered < 0) v.worthAgain = true;
    else if (!v.watched) v.endsLevel = true;
  }
}

void Tour::levelLoaded() {
  ++loads_;
  lastScan_ = -1000;
  for (Volume& v : volumes_) {
    v.tries = 0;
    // Entered and changed nothing: first in the fresh load.
    v.firstAgain = v.entered >= 0 && !v.fired && v.worthAgain;
    if (v.firstAgain) v.retry = true;
    v.worthAgain = false;
    v.lastIn = -1;
    v.wasActive = false;
  }
}

bool Tour::enterable(const Volume& v) const {
  return v.entered < 0 && v.object && v.life.alive() && !v.object->destroyed() && v.object->activeInHierarchy() &&
         v.tries < kTriesPerLoad;
}

bool Tour::armed(const Volume& v) const {
  return v.object && v.life.alive() && !v.object->destroyed() && v.object->activeInHierarchy();
}

bool Tour::armsWaiting(const Volume& v) const {
  if (v.entered < 0 || v.lastIn >= 0 || !armed(v)) return false;
  return std::any_of(volumes_.begin(), volumes_.end(), [&](const Volume& w) {
    return w.entered < 0 && w.armedBy == v.path && w.object && w.life.alive() && !w.object->activeInHierarchy();
  });
}

bool Tour::wanting(const Volume& v) const {
  return v.tries < kTriesPerLoad && (enterable(v) || (v.retry && armed(v)) || armsWaiting(v));
}

void Tour::startWatch(Volume& v, std::int64_t frame) {
  v.firstAgain = false;
  // What changes from now on is the new entry's doing: the watches still running end
  // with what they saw up to the last frame.
  for (Volume& w : volumes_)
    if (&w != &v && w.entered >= 0 && !w.watched) finishWatch(w);
  if (v.retry) ++v.retries;
  v.retry = false;
  v.entered = frame;
  v.watched = false;
  v.watchUntil = frame + static_cast<std::int64_t>(kWatchSeconds * 60);
  if (v.reach) v.reach->clearEffects();
}

bool Tour::choose(const Engine& engine, const Rig& rig, const RouteMap& map, const Planner& planner, Vec3 feet,
                  Goal& out) {
  const double now = engine.time().time();
  // A potion first when health runs low: the planner goes for it.
  if (rig.health && rig.health->health < Planner::kPotionBelow) {
    const std::vector<SceneObject*> potions = engine.findAllWithTag(worldtag::medkit);
    if (std::any_of(potions.begin(), potions.end(), [&](const SceneObject* p) { return !planner.setAsideNow(p, now); }))
      return false;
  }
  // The nearest by route: first what is new (and what arms it), then another walk
  // into one that changed nothing, and one that ends the level only when no other
  // is left.
  auto tierOf = [&](const Volume& v) { return v.endsLevel ? 2 : v.retry && !v.firstAgain ? 1 : 0; };
  Volume* best = nullptr;
  float bestLength = std::numeric_limits<float>::max();
  reachableLeft_ = false;
  for (int tier = 0; tier < 3 && !best; ++tier) {
    for (Volume& v : volumes_) {
      if (tierOf(v) != tier || !wanting(v) || planner.setAsideNow(v.object, now)) continue;
      const Vec3 c = v.bounds.center();
      const Vec3 e = v.bounds.extents();
      auto at = map.nearest(c, {e.x + 0.3f, e.y + 1.5f, e.z + 0.3f});
      float length = 0;
      if (!at || !map.reaches(feet, *at, 0.35f, &length)) continue;
      if (tier < 2) reachableLeft_ = true;
      if (length >= bestLength) continue;
      best = &v;
      bestLength = length;
    }
  }
  if (!best) return false;
  ++best->tries;
  out = Goal{};
  out.kind = GoalKind::Enter;
  out.target = best->object;
  out.life = best->life;
  out.tag = best->object->tag();
  out.what = "volume " + best->path;
  return true;
}

bool Tour::stillWanted(const Goal& goal) const {
  const Volume* v = find(goal.target);
  if (!v) return false;
  if (v->entered < 0 || (v->retry && armed(*v)) || armsWaiting(*v)) return true;
  // In at its edge: on to its middle, so that the game sees him inside too.
  return armed(*v) && !v->bounds.contains(centre_) && v->lastIn >= 0 && lastFrame_ - v->lastIn < kDeeperFrames;
}

bool Tour::mayEnd() const {
  // Nothing else he can walk to now; volumes he cannot reach stay as they are.
  return std::none_of(volumes_.begin(), volumes_.end(), [&](const Volume& v) { return !v.endsLevel && wanting(v); }) ||
         !reachableLeft_;
}

bool Tour::doneHere(bool playerIdleLong) const {
  for (const Volume& v : volumes_)
    if (v.entered >= 0 && !v.watched) return false;
  const bool allIn =
      std::all_of(volumes_.begin(), volumes_.end(), [&](const Volume& v) { return v.entered >= 0 && !wanting(v); });
  return allIn || playerIdleLong;
}

bool Tour::wantsAnotherLoad() const {
  if (loads_ >= kMostLoads) return false;
  return std::any_of(volumes_.begin(), volumes_.end(), [](const Volume& v) { return !v.fired && v.worthAgain; });
}

std::vector<GoalSource::KeptOut> Tour::keepOut() const {
  std::vector<KeptOut> out;
  for (const Volume& v : volumes_) {
    if (v.entered < 0 || !v.object || !v.life.alive() || !v.object->activeInHierarchy()) continue;
    const bool spoils = std::any_of(v.spoiled.begin(), v.spoiled.end(), [&](const std::string& path) {
      return std::any_of(volumes_.begin(), volumes_.end(), [&](const Volume& w) { return w.path == path && w.entered < 0; });
    });
    if (spoils) out.push_back({v.object->id(), v.bounds});
  }
  return out;
}

std::vector<std::string> Tour::lines() const {
  std::vector<std::string> out;
  for (const Volume& v : volumes_) {
    const bool in = v.entered >= 0;
    out.push_back("tour: " + v.path + " entered=" + (in ? std::to_string(v.entered) : std::string("-")) +
                  " effect=" + (in && !v.effect.empty() ? v.effect : std::string("none")));
  }
  return out;
}

std::string Tour::report() const {
  std::string text;
  for (const std::string& l : lines()) text += l + '\n';
  const auto entered = std::count_if(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.entered >= 0; });
  const auto fired = std::count_if(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.fired; });
  return text + "toured=" + std::to_string(entered) + "/" + std::to_string(volumes_.size()) +
         " fired=" + std::to_string(fired);
}

bool Tour::allFired() const {
  return std::all_of(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.fired; });
}

}  // namespace hm::autoplay
