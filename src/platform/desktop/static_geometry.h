#pragma once
// The level's fixed geometry, merged when a scene loads into one mesh per grid cell,
// layer and texture, with the light of the lamps that do not move worked out per
// vertex. Plain CPU code: the GL renderer uploads the batches, tests look at them.
//
// What counts as fixed: a mesh renderer whose object carries the scene's "static"
// flag (the flag physics and navigation already read as "never moves"), drawn
// opaque and not skinned. A light is fixed when its object is static; it may still
// change colour, intensity or be switched off (the house lamps flicker): each vertex
// keeps, per baked light, only the light's geometric share (distance falloff, cone,
// angle of incidence), and the frame multiplies that by the light's current colour.
//
// Nothing is trusted blindly: every frame `refresh` looks at the sources. A batch
// whose member moved, changed its surface, was switched off or destroyed is
// dissolved for good and its members are drawn one by one again; a baked light that
// moved (or changed range or cone) drops out of the bake and is lit per pixel.
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "platform/base/math.h"
#include "platform/core/life.h"
#include "platform/desktop/light_selection.h"
#include "platform/render/material.h"

namespace hm {
class Engine;
class Light;
class Mesh;
class MeshRenderer;
class Texture;
}  // namespace hm

namespace hm::desktop {

inline constexpr int kBakeSlots = 8;          // baked lights a batch keeps per vertex
inline constexpr int kBakedVertexFloats = 20;  // position 3, normal 3, uv 2, colour 4, bake 8

struct StaticGeometryOptions {
  float cellSize = 4;      // metres: the grid that splits the level into batches
  float lightSpacing = 0.6f;  // metres: the longest edge a lit face keeps
};

struct StaticBatch {
  const Texture* texture = nullptr;  // null: plain white
  int layer = 0;
  std::vector<float> vertices;  // kBakedVertexFloats a vertex, world space
  std::vector<std::uint32_t> indices;
  Vec3 lo{0, 0, 0}, hi{0, 0, 0};  // world box
  int lights[kBakeSlots] = {};    // into StaticGeometry::lights(); slot k is bake value k
  int lightCount = 0;
  bool dissolved = false;         // a member changed: its members are drawn one by one
};

// A light baked into the batches, as it was at the bake and as it is now.
struct BakedLight {
  const Light* light = nullptr;
  LifeRef life;
  std::uint64_t version = 0;  // of the object's transform at the bake
  SceneLight baked;           // geometry at the bake
  bool holds = false;         // this frame: alive, and where and as wide as baked
  Vec3 color{0, 0, 0};        // this frame: colour times intensity, 0 when off or not holding
};

class StaticGeometry {
 public:
  // Replaces everything with the static geometry and lights of `engine`'s scene.
  void build(Engine& engine, const StaticGeometryOptions& options = {});
  void clear();

  // Once a frame, before drawing: dissolves batches whose members changed and reads
  // the baked lights' current colours.
  void refresh();

  // Drawn by a batch that still stands (so not to be drawn by itself).
  bool drawsRenderer(const MeshRenderer* r) const;
  // Whether the light is in the batch's bake and holds (so not to be lit per pixel).
  bool bakes(const StaticBatch& batch, const Light* light) const;

  const std::vector<StaticBatch>& batches() const { return batches_; }
  const std::vector<BakedLight>& lights() const { return lights_; }
  int mergedRenderers() const { return static_cast<int>(members_.size()); }
  // Bumped whenever a batch is dissolved (the GL side drops what it uploaded).
  int dissolvedCount() const { return dissolvedCount_; }

 private:
  struct Member {
    MeshRenderer* renderer;
    LifeRef life;
    std::uint64_t version;
    const Mesh* mesh;
    MaterialValues values;
    int layer;
  };
  bool unchanged(const Member& m) const;
  void dissolve(int batch);

  std::vector<StaticBatch> batches_;
  std::vector<BakedLight> lights_;
  std::vector<Member> members_;
  std::vector<std::vector<int>> memberBatches_;  // per member, the batches its faces went into
  std::unordered_map<const MeshRenderer*, int> memberOf_;  // renderer -> batch
  int dissolvedCount_ = 0;
};

// The light a baked vertex gets from `light` for each unit of its colour: the same
// falloff, cone and angle the per-pixel shader uses.
float bakedShare(const SceneLight& light, Vec3 position, Vec3 normal);

}  // namespace hm::desktop
