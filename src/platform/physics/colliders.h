#pragma once
// The collider shapes. Sizes are in the object's local space and scale with it.
// A size that is zero, negative or not a number (or a mesh without triangles) gets
// one warning naming the object, and the collider stays out of physics until fixed.
#include <vector>
#include "platform/physics/collider.h"
#include "platform/core/ref.h"

namespace hm {

class Mesh;

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  ShapeDesc shapeDesc() const override;
  static void describe(Describe<BoxCollider>& d);
};

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;

  ShapeDesc shapeDesc() const override;
  static void describe(Describe<SphereCollider>& d);
};

// Height is end to end; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // the axis the capsule runs along: 0 X, 1 Y, 2 Z

  ShapeDesc shapeDesc() const override;
  static void describe(Describe<CapsuleCollider>& d);
};

// A fixed triangle mesh (level geometry): a Mesh asset ("mesh": "models/hall.obj"),
// or when none is set, "vertices" in local space and "triangles", three vertex
// indices each, wound so that cross(b - a, c - a) points out of the front face.
// Ray casts and sweeps hit both faces. After changing the lists in code, call
// refresh().
class MeshCollider : public Collider {
 public:
  Ref<Mesh> mesh;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  ShapeDesc shapeDesc() const override;
  void refresh();
  static void describe(Describe<MeshCollider>& d);

 private:
  int revision_ = 0;
  // The asset's triangles as the physics world takes them, made when the asset changes.
  mutable const Mesh* indexedFrom_ = nullptr;
  mutable std::vector<int> meshTriangles_;
};

}  // namespace hm
