#pragma once
// The physics world: one per engine, stepped in the fixed step (every 0.02 s of
// scaled time, so time scale 0 stops it). Each step: moved colliders and bodies are
// synced from their objects, the simulation advances, bodies write their objects
// back, then trigger and collision calls go out.
//
// Queries see every collider in the world as of the last step (or the last
// syncTransforms()). Colliders on the "Ignore Raycast" layer are left out unless the
// mask asks for them. Whether queries see trigger volumes is the world setting
// queriesHitTriggers (default true); each query can override it.
//
// Every query can leave one object out (`exclude`): the colliders on that object and
// on the objects below it, and every collider of the rigid body on that object. A
// ghost looking from inside her own capsule passes herself so that her own body,
// hands and reach volumes never answer her rays.
//
// Trigger calls (enter / stay / exit) go to every component of both objects, and to
// the rigid body's object when the collider is its child, whether the components are
// enabled or not. A pair counts when a trigger overlaps another collider and at least
// one of the two belongs to something that moves: a rigid body, a character mover,
// or a collider whose object has been moved by code or animation (and is not marked
// static). Two level colliders never trigger each other.
//
// Collision calls (enter / stay / exit) go the same way for pairs where at least one
// side is a simulated (non-kinematic) rigid body.
//
// When a collider leaves the world (it or its object is switched off or destroyed),
// every trigger and collision pair it was in ends at once: the exit calls go to both
// sides right then, before anything else can query it.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>
#include "platform/core/layers.h"
#include "platform/base/math.h"
#include "platform/core/module.h"

namespace hm {

class Collider;
class Engine;
class Rigidbody;
class SceneObject;
namespace physics_detail {
class World;
}

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;     // the collider's object
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, if any
};

// Whether one query sees trigger volumes.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineModule {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};
  // Ray and sweep lengths are capped here (an infinite ray reaches this far).
  static constexpr float kMaxQueryDistance = 100000;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  // The engine's physics world (every engine has one).
  static PhysicsWorld& of(Engine& engine);

  bool queriesHitTriggers = true;

  // The first collider along the ray within maxDistance. A ray that starts inside a
  // collider does not hit that collider. A zero or non-finite direction hits nothing.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::UseGlobal,
                                    const SceneObject* exclude = nullptr) const;
  // Every collider along the ray (the nearest hit of each), nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                     LayerMask mask = LayerMask::defaultRaycast(),
                                     QueryTriggers triggers = QueryTriggers::UseGlobal,
                                     const SceneObject* exclude = nullptr) const;
  // The first collider on the segment from a to b.
  std::optional<RaycastHit> linecast(Vec3 a, Vec3 b, LayerMask mask = LayerMask::defaultRaycast(),
                                     QueryTriggers triggers = QueryTriggers::UseGlobal,
                                     const SceneObject* exclude = nullptr) const;
  // A sphere swept along the ray; distance is how far its centre travelled.
  std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMask mask = LayerMask::defaultRaycast(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal,
                                       const SceneObject* exclude = nullptr) const;
  // Colliders that overlap a sphere or a box (half extents, turned by `rotation`).
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::defaultRaycast(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal,
                                       const SceneObject* exclude = nullptr) const;
  std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::UseGlobal,
                                    const SceneObject* exclude = nullptr) const;

  // Two colliders stop colliding with and triggering each other (and the character
  // mover passes through), until undone. Ray casts still see both. Forgotten when
  // either collider is destroyed.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  // Takes up objects moved since the last step now, so queries see them.
  void syncTransforms();

  // How many colliders and bodies are in the world (tools, tests).
  int colliderCount() const;
  int bodyCount() const;

  void fixedStep(float dt) override;

  physics_detail::World& detail() { return *world_; }

 private:
  std::unique_ptr<physics_detail::World> world_;
};

}  // namespace hm
