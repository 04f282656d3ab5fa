#pragma once
// Draws a mesh with its own material instance.
//
// The mesh is `mesh` (a Mesh asset) when set, else the built-in `primitive`. The
// surface values (color, mainTexture, textureOffset, textureScale) belong to this
// renderer alone; `material` (a shared Material asset) gives starting values, taken
// at awake for the fields still at their defaults. Animation drives
// "MeshRenderer.color" through these fields.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace hm {

class MeshRenderer : public Component {
 public:
  PrimitiveShape primitive = PrimitiveShape::Box;
  Ref<Mesh> mesh;
  Ref<Material> material;
  Color color{1, 1, 1, 1};
  Ref<Texture> mainTexture;
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};

  const Mesh& meshToDraw() const;
  MaterialValues materialValues() const;
  // Drawn blended: the colour or the texture is not fully opaque.
  bool isTransparent() const;
  // The world-space box around the mesh as placed now.
  virtual void worldBounds(Vec3& lo, Vec3& hi) const;

  void awake() override;
  static void describe(Describe<MeshRenderer>& d);
};

}  // namespace hm
