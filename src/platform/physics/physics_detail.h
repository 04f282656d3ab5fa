#pragma once
// Inside the physics world. This header pulls in Bullet, so only the .cpp files of
// this folder include it; the public headers keep to forward declarations.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/core/contacts.h"
#include "platform/core/life.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace hm {

class CharacterController;
class Engine;
class Rigidbody;
class SceneObject;

namespace physics_detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 hmv(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat hmq(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Broadphase groups. Level geometry and kinematic things only pair with simulated
// bodies; triggers pair with nothing in Bullet's world (a broadphase of our own finds
// what might touch them, see World::trackTriggers).
namespace group {
inline constexpr int Static = 1, Kinematic = 2, Dynamic = 4, Trigger = 8, Mover = 16;
}

// Groups in the trigger broadphase: a still trigger can only be set off by something
// that moves; a moving one by anything. Nothing but triggers pairs there.
namespace track {
inline constexpr int StillTrigger = 1, MovingTrigger = 2, Still = 4, Moving = 8;
inline constexpr int maskOf(int g) {
  return g == StillTrigger ? Moving | MovingTrigger
         : g == MovingTrigger ? StillTrigger | MovingTrigger | Still | Moving
         : g == Still ? MovingTrigger
                      : StillTrigger | MovingTrigger;
}
}  // namespace track

enum class EntryKind : std::uint8_t { Solid, Body, Mover };

struct Entry;

// Bullet keeps pointers into the triangle arrays, so they live with the shape.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

// One collider's place in the world.
struct ColliderNode {
  Collider* collider = nullptr;
  LifeRef life;
  std::size_t index = 0;         // in World::nodes_
  ShapeDesc desc;                // what the shape was built from
  Vec3 scale{1, 1, 1};           // the object scale it was built with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  Entry* entry = nullptr;        // null while the shape is not valid
  int child = -1;                // index in a body's compound
  Rigidbody* body = nullptr;     // the body it moves with (triggers stay out of its compound)
  std::uint64_t seenVersion = 0; // the object's transform version last taken up
  bool moved = false;            // moved by code or animation since it joined
  bool warned = false;
  bool isMover = false;

  bool trigger() const { return desc.trigger; }
  bool moving() const;           // counts for trigger pairs
};

// One Bullet collision object: a level or kinematic collider, a rigid body (a
// compound of its colliders) or a character mover.
struct Entry {
  EntryKind kind = EntryKind::Solid;
  std::size_t index = 0;  // in World::entries_
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  std::unique_ptr<btCompoundShape> compound;  // bodies
  std::vector<ColliderNode*> nodes;           // Solid / Mover: one; Body: the compound's children
  Rigidbody* body = nullptr;
  std::uint64_t seenVersion = 0;              // the body object's
  btVector3 com{0, 0, 0};                     // centre of mass in the body object's axes
  // Body settings as applied, to spot changes.
  float mass = 0;
  bool kinematic = false, gravity = true, frozen = false, warnedMass = false, warnedPose = false;
  btVector3 preVelocity{0, 0, 0}, preAngular{0, 0, 0};  // before the step (contact velocities)
  // Its place among the trigger candidates (World::tracker_), and the last step it
  // was found near something that counts, for triggers.
  btBroadphaseProxy* track = nullptr;
  int trackGroup = 0;
  std::uint64_t touchedStep = 0;

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  bool simulated() const { return kind == EntryKind::Body && !kinematic; }
};

// An unordered pair of colliders.
struct PairKey {
  const Collider* a;
  const Collider* b;
  static PairKey of(const Collider* x, const Collider* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }
  friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairHash {
  std::size_t operator()(const PairKey& k) const {
    return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
  }
};

// Who hears about one side of a pair: the collider's object and, when the collider
// is a child of a rigid body, the body's object.
struct Side {
  Collider* collider = nullptr;
  LifeRef life;
  SceneObject* bodyObject = nullptr;
  LifeRef bodyLife;
};

// `order`: the pair's place in the step's gathering (collider and Bullet manifold
// order), so calls go out in the same order in every run, whatever the addresses.
struct TriggerPair {
  Side a, b;
  bool entered = false;
  std::size_t order = 0;
};

struct ContactPair {
  Side a, b;
  Collision toA, toB;  // what each side hears
  float depth = 0;
  bool entered = false;
  std::size_t order = 0;
};

enum class TriggerHook { Enter, Stay, Exit };
enum class ContactHook { Enter, Stay, Exit };

// A hit of a character sweep.
struct SweepHit {
  ColliderNode* node = nullptr;
  float fraction = 1;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

struct RayHits;

struct QueryFilter {
  LayerMask mask = LayerMask::defaultRaycast();
  bool triggers = true;
  const SceneObject* exclude = nullptr;
};

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() { return engine_; }
  btDiscreteDynamicsWorld& bullet() { return world_; }
  const btDiscreteDynamicsWorld& bullet() const { return world_; }

  // Membership (physics_world.cpp).
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void step(float dt);
  void syncAll();
  // Takes up a changed shape or a move of one collider's object.
  void refresh(ColliderNode& n);
  int colliderCount() const;
  int bodyCount() const;

  ColliderNode* nodeOf(const btCollisionObject* o, int child) const;
  static Entry* entryOf(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }
  btTransform worldTransformOf(const ColliderNode& n) const;
  void wakeAround(const btVector3& min, const btVector3& max);

  // Ignored pairs (physics_events.cpp).
  void setIgnored(Collider& a, Collider& b, bool ignore);
  bool ignored(const Collider* a, const Collider* b) const;

  // Events (physics_events.cpp).
  void updateEvents();
  // A collider leaves the world: its pairs end now and both sides hear the exit.
  void endPairsOf(const Collider& c);

  // Queries (physics_queries.cpp).
  bool accepts(const ColliderNode* n, const QueryFilter& f) const;
  std::optional<RaycastHit> raycast(Vec3 from, Vec3 dir, float dist, const QueryFilter& f) const;
  // Feeds every collider along the segment to `hits`, in the broadphase's order.
  void walkRay(const btVector3& from, const btVector3& to, RayHits& hits) const;
  std::vector<RaycastHit> raycastAll(Vec3 from, Vec3 dir, float dist, const QueryFilter& f) const;
  std::optional<RaycastHit> sphereCast(Vec3 from, float radius, Vec3 dir, float dist, const QueryFilter& f) const;
  std::vector<Collider*> overlap(btCollisionShape& shape, const btTransform& at, const QueryFilter& f) const;
  RaycastHit hitFor(const ColliderNode& n, Vec3 point, Vec3 normal, float distance) const;

  // Character sweeps (character_motor.cpp uses these).
  bool blocks(const ColliderNode& mover, const ColliderNode* n) const;
  SweepHit sweep(const ColliderNode& self, const btConvexShape& shape, Vec3 from, Vec3 to) const;
  // Solid colliders the shape at `at` sinks into by more than `slop`, with the way out.
  struct Penetration {
    ColliderNode* node;
    Vec3 push;  // moves the shape out
  };
  std::vector<Penetration> penetrations(const ColliderNode& self, btCollisionObject& probe, float slop) const;
  void placeMover(ColliderNode& n, Vec3 capsuleCenter);

  // Shapes (physics_shapes.cpp).
  static std::string shapeProblem(const ShapeDesc& d, Vec3 scale);
  static Vec3 scaleOf(const Collider& c);
  static bool finitePose(const SceneObject& o);
  // The mover's capsule in world units: radius and end-to-end height.
  static void moverSize(const ShapeDesc& d, Vec3 scale, float& radius, float& height);

 private:
  void place(ColliderNode& n);
  void unplace(ColliderNode& n);
  bool buildShape(ColliderNode& n);
  Entry& addEntry(EntryKind kind, std::unique_ptr<btCollisionObject> object);
  void removeEntry(Entry& e);
  void addSolid(ColliderNode& n);
  void setSolidFlags(Entry& e);
  void attachToBody(Entry& body, ColliderNode& n);
  void detachFromBody(ColliderNode& n);
  void refreshBodyShape(Entry& body);
  void applyBodySettings(Entry& body, bool force);
  btTransform childTransform(const Entry& body, const ColliderNode& n) const;
  static btTransform objectFrame(const Entry& body);  // the body object's pose
  static btTransform bodyFrame(const Entry& body);    // the same at the centre of mass
  Rigidbody* findBody(const Collider& c) const;
  void writeBack();
  void moveSolid(Entry& e, ColliderNode& n);
  void teleport(Entry& body);
  void pruneIgnored();
  void setIgnoreLinks(ColliderNode& n, bool on);

  // Events helpers.
  Side sideOf(const ColliderNode& n) const;
  // Brings the trigger broadphase up to date and marks the triggers something may touch.
  void trackTriggers();
  void untrack(Entry& e);
  void collectTriggers(std::unordered_map<PairKey, TriggerPair, PairHash>& now);
  void collectContacts(std::unordered_map<PairKey, ContactPair, PairHash>& now);
  void deliver(const Side& self, const Side& other, TriggerHook hook);
  void deliver(const Side& self, const Collision& what, ContactHook hook);

  Engine& engine_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btEmptyShape emptyShape_;  // a body without colliders
  // Every entry's Bullet bounds again, paired only where a trigger may be set off:
  // a step tests just the triggers something is near.
  btDbvtBroadphase tracker_;
  std::uint64_t stepCount_ = 0;

  std::vector<std::unique_ptr<ColliderNode>> nodes_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<PairKey, TriggerPair, PairHash> triggers_;
  std::unordered_map<PairKey, ContactPair, PairHash> contacts_;
  std::unordered_map<PairKey, std::pair<LifeRef, LifeRef>, PairHash> ignored_;
  float dt_ = 0.02f;
};

inline World& worldOf(Engine& e) { return PhysicsWorld::of(e).detail(); }

}  // namespace physics_detail
}  // namespace hm
