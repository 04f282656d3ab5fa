/*
 * Settles a renderer's surface values once, in awake, and afterwards answers queries about what to
 * draw: which mesh, with which values, blended or not, and inside which world box. The queries
 * compute from the fields at each call, so a changed color, mesh or object transform shows in the
 * next answer. The material asset is not consulted again after awake.
 */
#include "platform/render/mesh_renderer.h"

#include <glm/mat4x4.hpp>
#include "platform/core/scene_object.h"

namespace hm {

HM_COMPONENT(MeshRenderer);

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
  d.field("primitive", &MeshRenderer::primitive,
          {{"box", PrimitiveShape::Box}, {"plane", PrimitiveShape::Plane}, {"quad", PrimitiveShape::Quad},
           {"sphere", PrimitiveShape::Sphere}, {"cylinder", PrimitiveShape::Cylinder},
           {"capsule", PrimitiveShape::Capsule}})
      .field("mesh", &MeshRenderer::mesh).optional()  // else the primitive
      .field("material", &MeshRenderer::material).optional()
      .field("color", &MeshRenderer::color)
      .field("mainTexture", &MeshRenderer::mainTexture).optional()
      .field("textureOffset", &MeshRenderer::textureOffset)
      .field("textureScale", &MeshRenderer::textureScale);
}

void MeshRenderer::awake() {
  const Material* shared = material.get();
  if (!shared) return;
  // Unset is judged by value: a field set on purpose to the default looks the same as an untouched
  // one and takes the material's value too.
  const MaterialValues defaults;
  const MaterialValues& start = shared->values;
  if (color == defaults.color) color = start.color;
  if (!mainTexture && start.mainTexture) mainTexture = start.mainTexture;
  if (textureOffset == defaults.textureOffset) textureOffset = start.textureOffset;
  if (textureScale == defaults.textureScale) textureScale = start.textureScale;
}

const Mesh& MeshRenderer::meshToDraw() const {
  if (const Mesh* m = mesh.get()) return *m;
  return Mesh::primitive(primitive);
}

MaterialValues MeshRenderer::materialValues() const { return {color, mainTexture.get(), textureOffset, textureScale}; }

bool MeshRenderer::isTransparent() const {
  const Texture* t = mainTexture.get();
  return color.a < 1.0f || (t && t->hasAlpha());
}

void MeshRenderer::worldBounds(Vec3& lo, Vec3& hi) const {
  const Mesh& m = meshToDraw();
  const glm::mat4 toWorld = object().localToWorld();
  const Vec3 a = m.boundsMin(), b = m.boundsMax();
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 (binary 101) gives b.x, a.y, b.z. A rotation can make
    // any corner the outermost, so two are not enough.
    const Vec3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
    const Vec3 w = Vec3(toWorld * glm::vec4(corner, 1.0f));
    // The first corner replaces whatever the caller passed in.
    lo = i == 0 ? w : glm::min(lo, w);
    hi = i == 0 ? w : glm::max(hi, w);
  }
}

}  // namespace hm
