/*
 * Joins a collider to the physics world on enable and takes it out on disable; while it has a node
 * there, the node answers for its body and bounds. Shapes are read through the virtual
 * shapeDesc(), so the validity check and the triangle export work alike for each subclass. The
 * export applies the object's scale itself, builds boxes and round shapes with their faces turned
 * outward, and takes mesh triangles with the winding they came with.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"

namespace hm {

using physics_detail::World;
using physics_detail::worldOf;

bool ShapeDesc::sameAs(const ShapeDesc& o) const {
  if (kind != o.kind || trigger != o.trigger || center != o.center) return false;
  switch (kind) {
    case Kind::Box: return size == o.size;
    case Kind::Sphere: return radius == o.radius;
    case Kind::Capsule: return radius == o.radius && height == o.height && axis == o.axis;
    case Kind::Mesh:
      return vertices == o.vertices && triangles == o.triangles && meshRevision == o.meshRevision &&
             vertices->size() == o.vertices->size() && triangles->size() == o.triangles->size();
  }
  return false;
}

void Collider::onEnable() { worldOf(engine()).addCollider(*this); }
void Collider::onDisable() { worldOf(engine()).removeCollider(*this); }

bool Collider::inWorld() const { return node_ && node_->entry; }

Rigidbody* Collider::attachedRigidbody() const {
  // The node holds the body the world chose. Without one, the search runs from the object itself
  // upward, passing over bodies that are not active.
  if (node_) return node_->body;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  Vec3 p = object().position();
  if (!inWorld()) return Bounds{p, p};
  const physics_detail::Entry& e = *node_->entry;
  btTransform t = e.object->getWorldTransform();
  // In a compound the entry's transform is the body's, so the child's own offset is added.
  if (node_->child >= 0) t = t * e.compound->getChildTransform(node_->child);
  btVector3 min, max;
  node_->shape->getAabb(t, min, max);
  return Bounds{physics_detail::hmv(min), physics_detail::hmv(max)};
}

std::string Collider::shapeProblem() const { return World::shapeProblem(shapeDesc(), World::scaleOf(*this)); }

namespace {

// Adds a triangle turned so that its normal points away from `inside`.
void addOutward(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = cross(b - a, c - a);
  // n is as long as twice the triangle's area. Triangles with almost none, as can arise where a
  // ring shrinks to a pole, have no usable normal.
  if (sqrLength(n) < 1e-14f) return;
  if (dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  out.insert(out.end(), {a, b, c});
}

// A capsule (a sphere when `half` is 0) as rings of 8 points: `half` is half the
// straight part, along the unit axis `ax`.
void appendCapsule(std::vector<Vec3>& out, Vec3 center, Vec3 ax, float radius, float half) {
  constexpr int kSegments = 8, kRings = 3;
  // A cross product of near parallel vectors would vanish, so an upright capsule takes `right` as
  // its helper.
  Vec3 u = normalizedOrZero(cross(ax, std::abs(ax.y) < 0.9f ? axis::up : axis::right));
  Vec3 v = cross(ax, u);
  std::vector<std::pair<float, float>> rows;  // (along the axis, ring radius)
  // Runs from the pole to the straight part: with radius 1 and half 0.5 the rows lie at 1.5, 1.37,
  // 1 and 0.5, with ring radii 0, 0.5, 0.87 and 1. The second loop mirrors them in reverse, so
  // neighbouring rows always join.
  for (int k = 0; k <= kRings; ++k) {
    float t = (90.0f - 90.0f * k / kRings) * kDeg2Rad;
    rows.emplace_back(half + radius * std::sin(t), radius * std::cos(t));
  }
  for (int k = kRings; k >= 0; --k) {
    float t = (90.0f - 90.0f * k / kRings) * kDeg2Rad;
    rows.emplace_back(-half - radius * std::sin(t), radius * std::cos(t));
  }
  auto point = [&](std::size_t row, int seg) {
    float a = 360.0f * seg / kSegments * kDeg2Rad;
    return center + ax * rows[row].first + (u * std::cos(a) + v * std::sin(a)) * rows[row].second;
  };
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      Vec3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s), p11 = point(r + 1, s + 1);
      float along = (rows[r].first + rows[r + 1].first) * 0.5f;
      // Judges a band from the nearest point of the straight core: with half 0.5, a band at 1.43
      // is seen from 0.5, which lies behind its faces.
      Vec3 inside = center + ax * std::clamp(along, -half, half);
      addOutward(out, p00, p10, p11, inside);
      addOutward(out, p00, p11, p01, inside);
    }
}

}  // namespace

void Collider::appendTriangles(std::vector<Vec3>& out) const {
  ShapeDesc d = shapeDesc();
  Vec3 scale = World::scaleOf(*this);
  if (!World::shapeProblem(d, scale).empty()) return;
  const SceneObject& o = object();
  Vec3 s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      Vec3 c[8];
      for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z side, so corner 5 is (+, -, +). kFaces relies
        // on this numbering.
        Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        c[i] = o.transformPoint(d.center + corner * d.size);
      }
      Vec3 mid = o.transformPoint(d.center);
      static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
      for (auto& f : kFaces) {
        addOutward(out, c[f[0]], c[f[1]], c[f[2]], mid);
        addOutward(out, c[f[0]], c[f[2]], c[f[3]], mid);
      }
      return;
    }
    case ShapeDesc::Kind::Sphere:
      // A sphere stays round under uneven scale: radius 0.5 at scale (1, 3, 2) gives 1.5.
      appendCapsule(out, o.transformPoint(d.center), axis::up, d.radius * std::max({s.x, s.y, s.z}), 0);
      return;
    case ShapeDesc::Kind::Capsule: {
      Vec3 local = d.axis == 0 ? axis::right : d.axis == 1 ? axis::up : axis::forward;
      float along = d.axis == 0 ? s.x : d.axis == 1 ? s.y : s.z;
      float across = d.axis == 0 ? std::max(s.y, s.z) : d.axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = d.radius * across;
      // Height 2 and radius 0.5 along Y at scale (2, 1, 1) give r = 1 and half = 0, a sphere. A
      // wider scale would turn half negative without the max.
      float half = std::max(0.0f, d.height * along * 0.5f - r);
      appendCapsule(out, o.transformPoint(d.center), o.transformDirection(local), r, half);
      return;
    }
    case ShapeDesc::Kind::Mesh: {
      // An odd number of negative scales mirrors the mesh and reverses its winding: (-1, 1, 1)
      // does, (-1, -1, 1) does not. Swapping two corners undoes it; addOutward would not serve,
      // since a mesh need not have one point inside all its faces.
      bool mirrored = ((scale.x < 0) != (scale.y < 0)) != (scale.z < 0);
      const auto& v = *d.vertices;
      const auto& t = *d.triangles;
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vec3 a = o.transformPoint(v[static_cast<std::size_t>(t[i])]);
        Vec3 b = o.transformPoint(v[static_cast<std::size_t>(t[i + 1])]);
        Vec3 c = o.transformPoint(v[static_cast<std::size_t>(t[i + 2])]);
        if (mirrored) std::swap(b, c);
        out.insert(out.end(), {a, b, c});
      }
      return;
    }
  }
}

}  // namespace hm
