#include "autoplay/house_player.h"

// Where to stand to tap a goal, the map of the house for the player's size with the
// doors that will not open now, and what stands in the way ahead.
#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "autoplay/angles.h"
#include "autoplay/door_tags.h"
#include "autoplay/rig.h"
#include "autoplay/world_taps.h"
#include "world/counters.h"
#include "world/tags.h"

namespace hm::autoplay {

namespace t = worldtag;

namespace {
constexpr float kDoorLookAhead = 1.0f;  // metres ahead that a closed door is looked for
constexpr float kHingeClear = 0.3f;     // metres of an open door by its hinge left out of the map
constexpr std::size_t kMostStands = 8;
}  // namespace

void HousePlayer::refreshMap(const Engine& engine, const Rig& rig) {
  const std::int64_t frame = engine.time().frameCount();
  if (mapBuilt_ && frame - mapCheckedFrame_ < 30) return;
  mapCheckedFrame_ = frame;
  if (!rig.body) return;
  // Kept out of the map: the steel door before the fuses, locked room doors while
  // no key is held, and whatever stands open into the room (door leaves, drawers).
  const bool noKey = !rig.keys || rig.keys->keys < 1;
  std::vector<const SceneObject*> out;
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const std::string& tag = o->tag();
    if (tag == t::steelDoorLocked || (noKey && needsKey(tag)) || isOpenTag(tag)) out.push_back(o.get());
  }
  std::vector<std::uint64_t> ids;
  std::vector<Bounds> boxes;
  for (const SceneObject* d : out) {
    ids.push_back(d->id());
    for (const Collider* c : d->getComponents<Collider>())
      if (c->inWorld() && !c->isTrigger) {
        Bounds b = c->bounds();
        if (d->compareTag(t::doorOpen)) {
          // An open room door stands at the side of its doorway: only the part away
          // from the hinge (the leaf's own origin) reaches into the room.
          const int along = b.size().x >= b.size().z ? 0 : 2;
          const Vec3 hinge = d->position();
          if (std::fabs(hinge[along] - b.min[along]) < std::fabs(hinge[along] - b.max[along]))
            b.min[along] = std::min(b.max[along], b.min[along] + kHingeClear);
          else
            b.max[along] = std::max(b.min[along], b.max[along] - kHingeClear);
        }
        boxes.push_back(b);
      }
  }
  // And what the tour keeps him out of (volumes that would spoil the ones left).
  if (const GoalSource* source = source_)
    for (const GoalSource::KeptOut& k : source->keepOut()) {
      boxes.push_back(k.box);
      ids.push_back(k.id);
    }
  if (mapBuilt_ && ids == shut_ && map_.ready()) return;
  shut_ = ids;
  mapBuilt_ = true;
  if (!map_.keepOut(engine, *rig.body, boxes)) note(engine, "no map of the level");
  else note(engine, "map built, " + std::to_string(ids.size()) + " doors kept out");
  // A route planned on the old map may cross a door that is in the way now.
  if (phase_ == Phase::Walk) setPhase(Phase::Route, engine.time().time());
}

bool HousePlayer::planStands(const Engine& engine, const Pose& pose) {
  const RouteMap& map = map_;
  stands_.clear();
  const Vec3 c = middleOf(*goal_.target);
  struct Candidate {
    Vec3 at;
    float length;
  };
  std::vector<Candidate> found;
  auto consider = [&](Vec3 probe, Vec3 extents) {
    auto q = map.nearest(probe, extents);
    if (!q) return;
    for (const Candidate& f : found)
      if (distance(f.at, *q) < 0.3f) return;
    float length = 0;
    if (!map.reaches(pose.feet, *q, 0.3f, &length)) return;
    found.push_back({*q, length});
  };
  if (goal_.kind == GoalKind::Enter) {
    consider(c, {1.0f, 3.0f, 1.0f});
    for (int i = 0; i < 8; ++i) consider(c + headingDirection(45.0f * i) * 0.8f, {0.4f, 3.0f, 0.4f});
  } else {
    const float eyeOver = pose.eye.y - pose.feet.y;
    const float reach = reachFor(goal_);
    consider(c, {1.2f, 2.4f, 1.2f});
    for (float r : {0.7f, 1.2f, 1.8f})
      for (int i = 0; i < 12; ++i) {
        const Vec3 probe = c + headingDirection(30.0f * i) * r - Vec3(0, 1.0f, 0);
        auto q = map.nearest(probe, {0.3f, 1.7f, 0.3f});
        if (!q || q->y > c.y + 0.3f) continue;
        if (distance(*q + Vec3(0, eyeOver, 0), c) > reach) continue;
        consider(*q, {0.05f, 0.2f, 0.05f});
      }
    // Only the places from which the target is within reach of the eye, and in
    // sight of it (or behind something a tap opens), not behind a wall.
    const PhysicsWorld* physics = engine.module<PhysicsWorld>();
    std::erase_if(found, [&](const Candidate& f) {
      const Vec3 eye = f.at + Vec3(0, eyeOver, 0);
      if (distance(eye, c) > reach + 0.6f) return true;
      auto hit = physics ? physics->linecast(eye, c, LayerMask::everything(), QueryTriggers::Ignore) : std::nullopt;
      if (!hit || !hit->object || hit->object == goal_.target) return false;
      const std::string& tag = hit->object->tag();
      return !opensOnTap(tag) && !isOpenTag(tag) && !isLockedTag(tag) && hit->distance < distance(eye, c) - 0.2f;
    });
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.length < b.length; });
  for (const Candidate& f : found) stands_.push_back(f.at);
  if (stands_.size() > kMostStands) stands_.resize(kMostStands);
  return !stands_.empty();
}

bool HousePlayer::routeToStand(const Pose& pose) {
  // The first place still reached from here (the map may have changed since).
  for (; stand_ < stands_.size(); ++stand_) {
    corners_ = map_.route(pose.feet, stands_[stand_]);
    if (!corners_.empty() && flatDistance(corners_.back(), stands_[stand_]) < 0.3f) break;
  }
  if (stand_ >= stands_.size()) return false;
  corner_ = corners_.size() > 1 ? 1 : 0;
  progressAt_ = pose.position;
  progressSince_ = -1;
  return true;
}

// Rays from inside the body do not meet the body itself.
std::optional<RaycastHit> firstAhead(const Engine& engine, const Pose& pose, Vec3 dir, float reach) {
  const PhysicsWorld* physics = engine.module<PhysicsWorld>();
  if (!physics) return std::nullopt;
  const Vec3 side = cross(axis::up, dir);
  std::optional<RaycastHit> best;
  for (float up : {-0.6f, 0.0f, 0.5f})
    for (float across : {-0.28f, 0.0f, 0.28f}) {
      const Vec3 from = pose.position + Vec3(0, up, 0) + side * across;
      auto hit = physics->raycast(from, dir, reach, LayerMask::defaultRaycast(), QueryTriggers::Ignore);
      if (hit && hit->object && (!best || hit->distance < best->distance)) best = hit;
    }
  return best;
}

SceneObject* HousePlayer::doorAhead(const Engine& engine, const Pose& pose, Vec3 dir) const {
  auto hit = firstAhead(engine, pose, dir, kDoorLookAhead);
  if (!hit) return nullptr;
  SceneObject* o = hit->object;
  if (opensOnTap(o->tag()) || isLockedTag(o->tag()) || isMoving(*o)) return o;
  return nullptr;
}

}  // namespace hm::autoplay
