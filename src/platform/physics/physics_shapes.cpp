// Collider shapes in Bullet: checking a description, building its shape at the
// object's scale, and placing it in the world.
#include <algorithm>
#include <cmath>
#include "platform/physics/physics_detail.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm::physics_detail {

namespace {

bool finite(float v) { return std::isfinite(v); }
bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
std::string text(Vec3 v) { return cat("(", v.x, ", ", v.y, ", ", v.z, ")"); }
Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// The two axes across a capsule that runs along `axis`.
float across(Vec3 s, int axis) {
  // Takes the larger of the two cross scales, because a Bullet capsule has a single radius and
  // cannot turn oval. With scale (2, 3, 5) and axis 1 this gives max(2, 5) = 5.
  return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

// Boxes keep Bullet's margin inside their faces; thin ones need a thinner margin.
constexpr float kBoxMargin = 0.04f;

}  // namespace

// Returns the first problem found as text, or an empty string when the shape can be built.
// Negative scales pass, since buildShape takes their absolute value or, for a mesh, mirrors it. A
// mesh description must have both its triangles and vertices pointers set, as they are
// dereferenced unchecked.
std::string World::shapeProblem(const ShapeDesc& d, Vec3 scale) {
  if (!finite(scale)) return cat("object scale ", text(scale), " is not finite");
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return cat("object scale ", text(scale), " flattens it");
  if (!finite(d.center)) return cat("center ", text(d.center), " is not finite");
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      if (!finite(d.size) || !(d.size.x > 0 && d.size.y > 0 && d.size.z > 0))
        return cat("size ", text(d.size), " is not above zero");
      return {};
    case ShapeDesc::Kind::Sphere:
      // Written as !(radius > 0) so that NaN, which fails every comparison, is refused too.
      if (!(d.radius > 0) || !finite(d.radius)) return cat("radius ", d.radius, " is not above zero");
      return {};
    case ShapeDesc::Kind::Capsule:
      if (!(d.radius > 0) || !finite(d.radius)) return cat("radius ", d.radius, " is not above zero");
      // Zero height is allowed: buildShape then clamps the cylinder part to zero, leaving a ball.
      if (!(d.height >= 0) || !finite(d.height)) return cat("height ", d.height, " is negative");
      if (d.axis < 0 || d.axis > 2) return cat("direction ", d.axis, " is not 0, 1 or 2");
      return {};
    case ShapeDesc::Kind::Mesh: {
      const auto& tris = *d.triangles;
      const auto& verts = *d.vertices;
      if (tris.empty()) return "the mesh has no triangles";
      if (tris.size() % 3 != 0) return cat("the triangle list has ", static_cast<int>(tris.size()),
                                           " indices, not a multiple of 3");
      // Bullet later reads the vertices through raw pointers by these indices, so one outside the
      // list would read foreign memory.
      for (int i : tris)
        if (i < 0 || static_cast<std::size_t>(i) >= verts.size())
          return cat("triangle index ", i, " is outside the ", static_cast<int>(verts.size()), " vertices");
      for (std::size_t i = 0; i < verts.size(); ++i)
        if (!finite(verts[i])) return cat("vertex ", static_cast<int>(i), " is not a finite point");
      return {};
    }
  }
  return {};
}

Vec3 World::scaleOf(const Collider& c) { return c.object().lossyScale(); }

// Covers position and rotation only; the scale is checked by shapeProblem.
bool World::finitePose(const SceneObject& o) {
  Quat q = o.rotation();
  return finite(o.position()) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void World::moverSize(const ShapeDesc& d, Vec3 scale, float& radius, float& height) {
  Vec3 s = absolute(scale);
  // The mover's capsule is always upright, so d.axis is ignored and the radius grows with the
  // larger of x and z. The height includes both round ends and never drops below the diameter:
  // radius 0.5, height 2 and scale (1, 2, 3) give radius 1.5 and height max(4, 3) = 4.
  radius = d.radius * across(s, 1);
  height = std::max(d.height * s.y, 2 * radius);
}

bool World::buildShape(ColliderNode& n) {
  const ShapeDesc& d = n.desc;
  Vec3 s = absolute(n.scale);
  n.mesh.reset();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      // d.size holds full edge lengths, while Bullet wants half extents.
      Vec3 half = d.size * s * 0.5f;
      auto box = std::make_unique<btBoxShape>(bt(half));
      // The margin is at most a fifth of the thinnest half extent: a box 0.1 thick has half 0.05,
      // so its margin is 0.01 instead of 0.04.
      box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.2f));
      n.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere:
      // A ball stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
      // 2, 3) becomes 1.5.
      n.shape = std::make_unique<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
      break;
    case ShapeDesc::Kind::Capsule: {
      float r = d.radius * across(s, d.axis);
      float h = d.height * (d.axis == 0 ? s.x : d.axis == 1 ? s.y : s.z);
      // Bullet measures a capsule between the centres of its round ends, so both radii come off: h
      // = 2 and r = 0.5 leave 1.
      float cylinder = std::max(0.0f, h - 2 * r);
      if (d.axis == 0) n.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (d.axis == 2) n.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else n.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      auto m = std::make_unique<MeshData>();
      for (Vec3 v : *d.vertices) m->vertices.insert(m->vertices.end(), {v.x, v.y, v.z});
      m->indices = *d.triangles;
      // Bullet keeps these pointers rather than copying the data, so the vertex and index vectors
      // must not be resized or freed while the shape is in use.
      m->array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(m->indices.size() / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(d.vertices->size()), m->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      m->bvh = std::make_unique<btBvhTriangleMeshShape>(m->array.get(), true);
      // The mesh keeps its own (signed) scale: a mirrored object mirrors the mesh.
      n.shape = std::make_unique<btScaledBvhTriangleMeshShape>(m->bvh.get(), bt(n.scale));
      // The node owns the buffers from here. Moving the unique_ptr leaves the MeshData where it
      // is, so the pointers Bullet holds stay valid.
      n.mesh = std::move(m);
      break;
    }
  }
  return n.shape != nullptr;
}

btTransform World::worldTransformOf(const ColliderNode& n) const {
  const SceneObject& o = n.collider->object();
  btTransform t;
  if (n.isMover) t.setIdentity();  // the mover's capsule stays upright
  else t.setRotation(bt(o.rotation()));
  // Mesh vertices are already in the object's own space, so a mesh sits at the object's position
  // and its center is not used. For other kinds the center goes through the object's full
  // transform. The transform itself carries no scale, because buildShape has put it into the
  // shape.
  t.setOrigin(bt(n.desc.kind == ShapeDesc::Kind::Mesh ? o.position() : o.transformPoint(n.desc.center)));
  return t;
}

}  // namespace hm::physics_detail
