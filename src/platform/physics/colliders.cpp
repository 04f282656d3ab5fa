/*
 * Turns each collider's public fields into the ShapeDesc that its physics shape is built from, and
 * publishes those fields by name through describe(). Values go out unchecked and unscaled. A mesh
 * is described by pointers to lists rather than copies, so the lists must outlive the description;
 * only MeshCollider keeps state of its own, a converted index list and a revision.
 */
#include "platform/physics/colliders.h"

#include "platform/render/mesh.h"

namespace hm {

HM_COMPONENT(BoxCollider);
HM_COMPONENT(SphereCollider);
HM_COMPONENT(CapsuleCollider);
HM_COMPONENT(MeshCollider);

ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  d.size = size;
  d.trigger = isTrigger;
  return d;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
  d.inherit<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  d.trigger = isTrigger;
  return d;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
  d.inherit<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.axis = direction;
  d.trigger = isTrigger;
  return d;
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
  d.inherit<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeDesc MeshCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  d.vertices = &vertices;
  d.triangles = &triangles;
  // An assigned asset wins over the component's own lists.
  if (const Mesh* m = mesh.get()) {
    // The indices are copied only for another asset or a changed count, so repeated calls stay
    // cheap and hand out the same list.
    if (m != indexedFrom_ || meshTriangles_.size() != m->indices.size()) {
      meshTriangles_.assign(m->indices.begin(), m->indices.end());
      indexedFrom_ = m;
    }
    d.vertices = &m->positions;
    d.triangles = &meshTriangles_;
  }
  d.meshRevision = revision_;
  d.trigger = isTrigger;
  return d;
}

// Lists edited in place keep their address, so sameAs() notices the edit only through this number.
void MeshCollider::refresh() { ++revision_; }

void MeshCollider::describe(Describe<MeshCollider>& d) {
  d.inherit<Collider>()
      .field("mesh", &MeshCollider::mesh).optional()  // or vertices and triangles
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .op("refresh", &MeshCollider::refresh);
}

}  // namespace hm
