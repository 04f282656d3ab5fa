/*
 * Merges the triangles of static, opaque renderers into world-space batches and stores in each
 * vertex its share of the static lights chosen for its batch. build() gathers the lights, lets
 * Merger cut and sort the faces, then works out the shares. refresh() later compares renderers and
 * lights with what was noted at build time. A changed renderer dissolves its batches and is no
 * longer claimed by drawsRenderer(); a changed light loses its baked colour and is no longer
 * claimed by bakes().
 */
#include "platform/desktop/static_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <glm/gtc/matrix_inverse.hpp>
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace hm::desktop {

// The same falloff and cone formula as the loop in the lit fragment shader, without the light's
// colour, so baked and per-pixel light match. The colour is multiplied in at draw time, which lets
// a baked light flicker or go out without a new bake.
float bakedShare(const SceneLight& l, Vec3 position, Vec3 normal) {
  if (l.type == 0) return std::max(dot(normal, -l.direction), 0.0f);
  const Vec3 d = l.position - position;
  const float dist = length(d);
  const Vec3 toLight = d / std::max(dist, 1e-4f);
  const float x = dist / l.range;
  // Reaches zero at the range and stays there beyond it. At half the range x = 0.5, so w = 0.75
  // and att = 0.5625 / 2 = 0.28.
  const float w = std::clamp(1 - x * x, 0.0f, 1.0f);
  float att = w * w / (1 + 4 * x * x);
  if (l.type == 2) {
    // smoothstep(cosOuter, cosInner, cos of the angle off the axis)
    const float c = dot(-toLight, l.direction);
    const float span = l.cosInner - l.cosOuter;
    // With no gap between the cones the division is undefined, so the edge becomes a hard step.
    const float t = span > 0 ? std::clamp((c - l.cosOuter) / span, 0.0f, 1.0f) : (c >= l.cosInner ? 1.0f : 0.0f);
    att *= t * t * (3 - 2 * t);
  }
  return std::max(dot(normal, toLight), 0.0f) * att;
}

namespace {

// A corner of a face on its way into a batch, in world space.
struct Corner {
  Vec3 p, n;
  Vec2 uv;
  Color c;
};

// Normals are blended linearly and may come out shorter than 1; emit() normalises them again.
Corner mix(const Corner& a, const Corner& b, float t) {
  auto lerpColor = [&](Color x, Color y) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  };
  return {a.p + (b.p - a.p) * t, a.n + (b.n - a.n) * t, a.uv + (b.uv - a.uv) * t, lerpColor(a.c, b.c)};
}

// Steps along an edge so that no piece is longer than `spacing`.
int steps(Vec3 a, Vec3 b, float spacing) {
  // The small subtraction keeps rounding from adding a piece: with spacing 1, a length of 2.0004
  // gives 2 pieces and 2.5 gives 3. A zero-length edge still gives 1, and past 128 pieces they
  // grow longer instead of more numerous.
  return std::clamp(static_cast<int>(std::ceil(length(b - a) / spacing - 1e-3f)), 1, 128);
}

using CellKey = std::tuple<int, int, int, int, const Texture*>;

// Cuts faces into pieces fine enough for per-vertex light and files each piece by cell, layer and
// texture. It holds references to the batches and options, so both must outlive it. cells_ lasts
// across add() calls, which is how different renderers come to share a batch.
class Merger {
 public:
  Merger(std::vector<StaticBatch>& batches, const StaticGeometryOptions& o) : batches_(batches), o_(o) {}

  // Adds one renderer's mesh; returns the batches it went into.
  std::vector<int> add(const MeshRenderer& r) {
    used_.clear();
    const Mesh& m = r.meshToDraw();
    const glm::mat4 model = r.object().localToWorld();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
    const MaterialValues v = r.materialValues();
    texture_ = v.mainTexture;
    layer_ = r.object().layer();
    auto corner = [&](std::uint32_t i) {
      Corner k;
      k.p = Vec3(model * glm::vec4(m.positions[i], 1.0f));
      const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
      const Vec3 wn = normalMat * n;
      k.n = sqrLength(wn) > 0 ? normalize(wn) : Vec3(0, 1, 0);
      const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0, 0);
      k.uv = uv * v.textureScale + v.textureOffset;
      const Color c = i < m.colors.size() ? m.colors[i] : Color{};
      // The material colour goes into the vertices, so renderers that differ only in colour can
      // share a batch. Alpha is 1 because mergeable() lets in opaque renderers only.
      k.c = {c.r * v.color.r, c.g * v.color.g, c.b * v.color.b, 1};
      return k;
    };
    const auto& ix = m.indices;
    for (std::size_t t = 0; t + 2 < ix.size(); t += 3) {
      // Two triangles (a b c) (a c d) spanning a parallelogram become one grid.
      if (t + 5 < ix.size() && ix[t + 3] == ix[t] && ix[t + 4] == ix[t + 2]) {
        const Vec3 a = m.positions[ix[t]], b = m.positions[ix[t + 1]], c = m.positions[ix[t + 2]],
                   d = m.positions[ix[t + 5]];
        // In a parallelogram both diagonals have the same midpoint, so a + c equals b + d. The
        // tolerance grows with the squared diagonal, since rounding errors grow with size.
        if (sqrLength(a + c - b - d) < 1e-10f * std::max(1.0f, sqrLength(c - a))) {
          quad(corner(ix[t]), corner(ix[t + 1]), corner(ix[t + 2]), corner(ix[t + 5]));
          // Together with the loop's own step this skips both triangles of the quad.
          t += 3;
          continue;
        }
      }
      triangle(corner(ix[t]), corner(ix[t + 1]), corner(ix[t + 2]));
    }
    // batchAt() notes a batch for each piece, so the list is full of repeats until it is sorted
    // and made unique.
    std::sort(used_.begin(), used_.end());
    used_.erase(std::unique(used_.begin(), used_.end()), used_.end());
    return used_;
  }

 private:
  // a bottom-left, b top-left, c top-right, d bottom-right; winding (a b c) (a c d).
  void quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    // Opposite sides of a parallelogram are equal, so two edges settle the whole grid.
    const int nu = steps(a.p, d.p, o_.lightSpacing), nv = steps(a.p, b.p, o_.lightSpacing);
    auto at = [&](int i, int j) {
      const float u = static_cast<float>(i) / static_cast<float>(nu), w = static_cast<float>(j) / static_cast<float>(nv);
      return mix(mix(a, d, u), mix(b, c, u), w);
    };
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const Corner p00 = at(i, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1), p10 = at(i + 1, j);
        // The centre picks the cell, so a piece goes whole into one batch and may stick out of the
        // cell.
        StaticBatch& batch = batchAt((p00.p + p11.p) * 0.5f);
        const std::uint32_t first = emit(batch, p00);
        emit(batch, p01), emit(batch, p11), emit(batch, p10);
        batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
  }

  void triangle(const Corner& a, const Corner& b, const Corner& c) {
    // The longest edge sets one step count for all three sides, which cuts the triangle into n * n
    // equal pieces.
    const int n = std::max({steps(a.p, b.p, o_.lightSpacing), steps(b.p, c.p, o_.lightSpacing),
                            steps(c.p, a.p, o_.lightSpacing)});
    auto at = [&](int i, int j) {
      const float s = static_cast<float>(i) / static_cast<float>(n), t = static_cast<float>(j) / static_cast<float>(n);
      Corner k = mix(a, b, s);
      const Corner towardsC = mix(a, c, t);
      // Adds the step towards c to the step towards b: a + s(b - a) + t(c - a).
      k.p += towardsC.p - a.p, k.n += towardsC.n - a.n, k.uv += towardsC.uv - a.uv;
      k.c = {k.c.r + towardsC.c.r - a.c.r, k.c.g + towardsC.c.g - a.c.g, k.c.b + towardsC.c.b - a.c.b, 1};
      return k;
    };
    auto put = [&](const Corner& x, const Corner& y, const Corner& z) {
      StaticBatch& batch = batchAt((x.p + y.p + z.p) / 3.0f);
      const std::uint32_t first = emit(batch, x);
      emit(batch, y), emit(batch, z);
      batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2});
    };
    for (int j = 0; j < n; ++j)
      for (int i = 0; i + j < n; ++i) {
        put(at(i, j), at(i + 1, j), at(i, j + 1));
        // The inverted piece between upright ones is absent at the end of a row. For n = 2 that
        // makes 3 upright and 1 inverted, 4 in all.
        if (i + j + 1 < n) put(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
  }

  StaticBatch& batchAt(Vec3 centre) {
    // floor, not a plain cast, so that cells on either side of zero stay apart: with cells of 8, x
    // = -1 lies in cell -1 and x = 1 in cell 0.
    auto cell = [&](float x) { return static_cast<int>(std::floor(x / o_.cellSize)); };
    const CellKey key{cell(centre.x), cell(centre.y), cell(centre.z), layer_, texture_};
    // The new entry takes the index the batch gets from the push_back below, so the two must stay
    // together.
    auto [it, fresh] = cells_.emplace(key, static_cast<int>(batches_.size()));
    if (fresh) {
      StaticBatch b;
      b.texture = texture_;
      b.layer = layer_;
      batches_.push_back(std::move(b));
    }
    used_.push_back(it->second);
    // The reference holds only until another batch is added; callers emit their piece before
    // asking again.
    return batches_[static_cast<std::size_t>(it->second)];
  }

  // Appends position, normal, uv and colour (12 floats), then 8 zeros for the light shares. This
  // layout has to agree with kBakedVertexFloats and with the offsets build() uses.
  static std::uint32_t emit(StaticBatch& b, const Corner& k) {
    const auto index = static_cast<std::uint32_t>(b.vertices.size() / kBakedVertexFloats);
    const Vec3 n = sqrLength(k.n) > 0 ? normalize(k.n) : Vec3(0, 1, 0);
    b.vertices.insert(b.vertices.end(), {k.p.x, k.p.y, k.p.z, n.x, n.y, n.z, k.uv.x, k.uv.y, k.c.r, k.c.g, k.c.b, 1,
                                         0, 0, 0, 0, 0, 0, 0, 0});
    return index;
  }

  std::vector<StaticBatch>& batches_;
  const StaticGeometryOptions& o_;
  std::map<CellKey, int> cells_;
  std::vector<int> used_;
  const Texture* texture_ = nullptr;
  int layer_ = 0;
};

// Skinned meshes stay out, whether the renderer or the mesh says so, because their joints would
// move vertices that are frozen here.
bool mergeable(const SceneObject& o, const MeshRenderer& r) {
  return o.isStatic() && r.enabled() && !r.isTransparent() && !dynamic_cast<const SkinnedMeshRenderer*>(&r) &&
         !r.meshToDraw().skinned();
}

}  // namespace

void StaticGeometry::clear() {
  batches_.clear();
  lights_.clear();
  members_.clear();
  memberOf_.clear();
  memberBatches_.clear();
}

void StaticGeometry::build(Engine& engine, const StaticGeometryOptions& options) {
  clear();
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->isStatic()) continue;
    // Disabled and inactive lights are baked too: refresh() gives them black until they are
    // switched on, so that needs no new bake.
    for (auto& c : o->components())
      if (auto* l = dynamic_cast<Light*>(c.get()))
        lights_.push_back({l, l->lifeRef(), o->transformVersion(), toSceneLight(*l), true, {}});
  }

  Merger merger(batches_, options);
  for (auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components()) {
      auto* r = dynamic_cast<MeshRenderer*>(c.get());
      if (!r || !mergeable(*o, *r)) continue;
      const auto index = static_cast<int>(members_.size());
      // The snapshot unchanged() compares against. members_ and memberBatches_ grow in step and
      // share one index.
      members_.push_back({r, r->lifeRef(), o->transformVersion(), &r->meshToDraw(), r->materialValues(), o->layer()});
      memberBatches_.push_back(merger.add(*r));
      memberOf_.emplace(r, index);
    }
  }

  std::vector<SceneLight> geometry;
  // Keeps the order of lights_, so an index in a batch's lights is valid in both lists.
  for (const BakedLight& l : lights_) geometry.push_back(l.baked);
  for (StaticBatch& b : batches_) {
    const std::size_t count = b.vertices.size() / kBakedVertexFloats;
    for (std::size_t i = 0; i < count; ++i) {
      const float* v = &b.vertices[i * kBakedVertexFloats];
      const Vec3 p{v[0], v[1], v[2]};
      b.lo = i == 0 ? p : glm::min(b.lo, p);
      b.hi = i == 0 ? p : glm::max(b.hi, p);
    }
    // Choosing lights needs the finished box, hence a second pass over the vertices for the
    // shares.
    b.lightCount = selectLights(geometry.data(), geometry.size(), b.lo, b.hi, b.lights, kBakeSlots);
    for (std::size_t i = 0; i < count; ++i) {
      float* v = &b.vertices[i * kBakedVertexFloats];
      for (int k = 0; k < b.lightCount; ++k)
        v[12 + k] = bakedShare(geometry[static_cast<std::size_t>(b.lights[k])], {v[0], v[1], v[2]}, {v[3], v[4], v[5]});
    }
  }
  refresh();
}

bool StaticGeometry::unchanged(const Member& m) const {
  // Must come first: the renderer pointer may be used only while its object lives.
  if (!m.life.alive()) return false;
  const MeshRenderer& r = *m.renderer;
  const SceneObject& o = r.object();
  if (!o.activeInHierarchy() || o.destroyed() || !r.enabled() || o.transformVersion() != m.version ||
      o.layer() != m.layer || &r.meshToDraw() != m.mesh)
    return false;
  const MaterialValues v = r.materialValues();
  return v.color == m.values.color && v.mainTexture == m.values.mainTexture && v.textureOffset == m.values.textureOffset &&
         v.textureScale == m.values.textureScale;
}

void StaticGeometry::dissolve(int first) {
  // A member may span several batches: they all go, and with them every batch one
  // of their members spans, so that no face is drawn twice.
  std::vector<int> pending{first};
  // Spreads through shared members: if one spans batches 0 and 1 and another 1 and 2, dissolving 0
  // takes all three. A batch can be queued twice; the dissolved check skips the repeat and ends
  // the loop.
  while (!pending.empty()) {
    const int b = pending.back();
    pending.pop_back();
    StaticBatch& batch = batches_[static_cast<std::size_t>(b)];
    if (batch.dissolved) continue;
    batch.dissolved = true;
    ++dissolvedCount_;
    for (std::size_t m = 0; m < members_.size(); ++m) {
      const auto& spans = memberBatches_[m];
      if (std::find(spans.begin(), spans.end(), b) == spans.end()) continue;
      memberOf_.erase(members_[m].renderer);
      for (int other : spans)
        if (!batches_[static_cast<std::size_t>(other)].dissolved) pending.push_back(other);
    }
  }
}

void StaticGeometry::refresh() {
  for (std::size_t m = 0; m < members_.size(); ++m) {
    const auto& spans = memberBatches_[m];
    // The first batch speaks for all of them, since a member's batches dissolve together. A mesh
    // without a full triangle has none.
    if (spans.empty() || batches_[static_cast<std::size_t>(spans.front())].dissolved) continue;
    if (!unchanged(members_[m])) dissolve(spans.front());
  }
  for (BakedLight& l : lights_) {
    // Black and not held is the starting point, so a light that is gone or has moved adds nothing
    // from the vertices while bakes() stops claiming it.
    l.holds = false;
    l.color = {0, 0, 0};
    if (!l.life.alive()) continue;
    const SceneObject& o = l.light->object();
    const SceneLight now = toSceneLight(*l.light);
    l.holds = o.transformVersion() == l.version && now.type == l.baked.type && now.range == l.baked.range &&
              now.cosOuter == l.baked.cosOuter;
    // A held light that is switched off stays claimed but black, so it is neither drawn from the
    // vertices nor offered as unbaked.
    if (l.holds && l.light->enabled() && o.activeInHierarchy() && !o.destroyed()) l.color = now.color;
  }
}

bool StaticGeometry::drawsRenderer(const MeshRenderer* r) const { return memberOf_.find(r) != memberOf_.end(); }

bool StaticGeometry::bakes(const StaticBatch& batch, const Light* light) const {
  for (int k = 0; k < batch.lightCount; ++k) {
    const BakedLight& l = lights_[static_cast<std::size_t>(batch.lights[k])];
    if (l.light == light && l.holds) return true;
  }
  return false;
}

}  // namespace hm::desktop
