// The physics module: the fixed step and the public queries.
#include "platform/physics/physics_world.h"

#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_detail.h"

namespace hm {

HM_MODULE(PhysicsWorld, 10);

using physics_detail::QueryFilter;

PhysicsWorld::PhysicsWorld(Engine& engine) : world_(std::make_unique<physics_detail::World>(engine)) {}
// Defined here because the header only forward-declares World, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Engine& engine) { return *engine.module<PhysicsWorld>(); }

namespace {

// Settles the trigger choice for one query: UseGlobal reads queriesHitTriggers at the moment of
// the call, Collide gives true and Ignore gives false, whatever the world setting.
QueryFilter filterOf(const PhysicsWorld& w, LayerMask mask, QueryTriggers t, const SceneObject* exclude) {
  return {mask, t == QueryTriggers::UseGlobal ? w.queriesHitTriggers : t == QueryTriggers::Collide, exclude};
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A usable ray: finite origin, a direction that normalises, a length above zero.
bool rayOf(Vec3 origin, Vec3& direction, float& distance) {
  // An infinite distance passes this test and is capped below; NaN, zero and negative distances
  // are refused.
  if (!finite(origin) || !finite(direction) || std::isnan(distance) || !(distance > 0)) return false;
  // Changes the caller's direction to unit length, so that fraction times distance is a real
  // length. Direction (0, 0, 5) with distance 3 ends 3 units away, not 15.
  direction = normalizedOrZero(direction);
  if (direction == Vec3(0)) return false;
  // The cap must come before the end point is computed: infinity times a zero direction component
  // would be NaN.
  distance = std::min(distance, PhysicsWorld::kMaxQueryDistance);
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers, const SceneObject* exclude) const {
  if (!rayOf(origin, direction, maxDistance)) return std::nullopt;
  return world_->raycast(origin, direction, maxDistance, filterOf(*this, mask, triggers, exclude));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers, const SceneObject* exclude) const {
  if (!rayOf(origin, direction, maxDistance)) return {};
  return world_->raycastAll(origin, direction, maxDistance, filterOf(*this, mask, triggers, exclude));
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 a, Vec3 b, LayerMask mask, QueryTriggers triggers, const SceneObject* exclude) const {
  // The raw difference serves as direction, since rayOf normalises it, and its length is the
  // limit. When a equals b the length is zero, so the result is no hit.
  return raycast(a, b - a, length(b - a), mask, triggers, exclude);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers, const SceneObject* exclude) const {
  // rayOf runs first and adjusts direction and maxDistance in place, so the cast below gets the
  // unit direction and capped length.
  if (!rayOf(origin, direction, maxDistance) || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  return world_->sphereCast(origin, radius, direction, maxDistance, filterOf(*this, mask, triggers, exclude));
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers, const SceneObject* exclude) const {
  if (!finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
  // The shape can live on the stack because overlap() only hangs it on a temporary probe object
  // that is never added to the world.
  btSphereShape sphere(radius);
  btTransform at(btQuaternion::getIdentity(), physics_detail::bt(center));
  return world_->overlap(sphere, at, filterOf(*this, mask, triggers, exclude));
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                                QueryTriggers triggers, const SceneObject* exclude) const {
  if (!finite(center) || !finite(halfExtents) || !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0))
    return {};
  btBoxShape box(physics_detail::bt(halfExtents));
  // Same margin rule as box colliders in buildShape: half extents (0.1, 1, 1) give min(0.04, 0.02)
  // = 0.02.
  box.setMargin(std::min(0.04f, std::min({halfExtents.x, halfExtents.y, halfExtents.z}) * 0.2f));
  // The rotation need not be of unit length, since it is normalised before Bullet gets it.
  btTransform at(physics_detail::bt(glm::normalize(rotation)), physics_detail::bt(center));
  return world_->overlap(box, at, filterOf(*this, mask, triggers, exclude));
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) { world_->setIgnored(a, b, ignore); }

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return world_->ignored(&a, &b);
}

// None of the queries above sync by themselves, so code that moves an object and then queries in
// the same step has to call this in between.
void PhysicsWorld::syncTransforms() { world_->syncAll(); }
int PhysicsWorld::colliderCount() const { return world_->colliderCount(); }
int PhysicsWorld::bodyCount() const { return world_->bodyCount(); }
// Passes dt on unchanged; there is no accumulating or splitting of time at this level.
void PhysicsWorld::fixedStep(float dt) { world_->step(dt); }

}  // namespace hm
