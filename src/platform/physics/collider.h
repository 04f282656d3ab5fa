#pragma once
// The base of every collider. A collider follows its object's world transform
// (scale included) and layer; the physics world picks up moves made by code or
// animation before each physics step. Switching a collider or its object off takes
// it out of every query and event at once.
//
// Colliders under a Rigidbody (on its object or a child) move with that body; any
// other collider is level geometry, or a kinematic obstacle once code moves it.
#include <cstdint>
#include <string>
#include <vector>
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/physics/bounds.h"

namespace hm {

class Rigidbody;
namespace physics_detail {
struct ColliderNode;
class World;
}  // namespace physics_detail

// What a collider is, in its object's local space, before the object's scale.
struct ShapeDesc {
  enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};   // Box
  float radius = 0.5f;  // Sphere, Capsule
  float height = 2;     // Capsule, end to end
  int axis = 1;         // Capsule: 0 X, 1 Y, 2 Z
  const std::vector<Vec3>* vertices = nullptr;  // Mesh
  const std::vector<int>* triangles = nullptr;  // Mesh: three vertex indices each
  int meshRevision = 0;                         // Mesh: bumped by MeshCollider::refresh
  bool trigger = false;

  // Same shape (mesh data compared by identity, size and revision, not element by element).
  bool sameAs(const ShapeDesc& o) const;
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  // The rigid body this collider moves with (on its object or the nearest parent
  // that has an active one), or null.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds of the collider's shape; empty (zero size at the object's
  // position) when it is not in the physics world.
  Bounds bounds() const;
  // In the physics world: enabled on an active object, with a valid shape.
  bool inWorld() const;

  virtual ShapeDesc shapeDesc() const = 0;
  // Empty when the shape is valid, else why not ("size (0, 1, 1) is not above zero").
  std::string shapeProblem() const;
  // The shape's surface as world-space triangles, three points each, wound so that
  // cross(b - a, c - a) points out (navigation and debug views). Nothing when the
  // shape is not valid.
  void appendTriangles(std::vector<Vec3>& out) const;

  static void describe(Describe<Collider>& d) { d.field("isTrigger", &Collider::isTrigger); }

 protected:
  // Joining and leaving the physics world; subclasses keep these.
  void onEnable() final;
  void onDisable() final;

 public:
  // Its place in the physics world (null while out of it), for the world's own code.
  physics_detail::ColliderNode* physicsNode() const { return node_; }

 private:
  friend class physics_detail::World;
  physics_detail::ColliderNode* node_ = nullptr;
};

}  // namespace hm
