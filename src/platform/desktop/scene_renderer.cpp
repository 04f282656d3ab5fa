/*
 * Draws the scene through its enabled cameras, using merged static batches where they stand and
 * single renderers for the rest. render() first brings the batches up to date, gathers lights and
 * sets frame values, then for each visible camera sets its values, culls, sorts and draws opaque
 * before transparent. Each draw picks its lights with useLit(), which also chooses a program by
 * variant and light count, and then uploads them with setLights(). Programs missing at that point
 * are built on the spot from the stored frame and camera state.
 */
#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "platform/desktop/frustum.h"
#include "platform/desktop/gl_common.h"
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/scene_shaders.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace hm::desktop {

// Deletes GL objects, so the context must still be current. Meshes and textures from the GpuCache
// are not touched, as that cache is only passed in.
SceneRenderer::~SceneRenderer() {
  for (GpuMesh& g : batchMeshes_) releaseMesh(g);
  for (auto& row : programs_)
    for (const Program& p : row)
      if (p.id) glDeleteProgram(p.id);
}

bool SceneRenderer::build(Program& p, shaders::LitVariant variant, int lights, std::string& error) {
  const std::string vertex = shaders::litVertexSource(variant);
  const std::string fragment = shaders::litFragmentSource(variant, lights);
  p.id = buildProgram(vertex.c_str(), fragment.c_str(), error);
  if (!p.id) return false;
  // A uniform that a variant lacks gets location -1, which glUniform calls ignore, so one Program
  // struct serves all variants.
  auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.uModel = loc("uModel");
  p.uViewProj = loc("uViewProj");
  p.uNormalMat = loc("uNormalMat");
  p.uUv = loc("uUv");
  p.uColor = loc("uColor");
  p.uTex = loc("uTex");
  p.uAmbient = loc("uAmbient");
  p.uCamera = loc("uCamera");
  p.uFog = loc("uFog");
  p.uLightPos = loc("uLightPos");
  p.uLightDir = loc("uLightDir");
  p.uLightColor = loc("uLightColor");
  p.uLightCone = loc("uLightCone");
  p.uJoints = loc("uJoints");
  p.uBakeColor = loc("uBakeColor");
  return true;
}

namespace {
// The pixels a camera draws into, as the viewport gets them.
struct PixelBox {
  int x, y, w, h;
  // Edges may coincide: a box of 800 by 600 at the origin covers itself and a 400 by 600 box at x
  // = 400, but not one at x = 401.
  bool covers(const PixelBox& o) const { return x <= o.x && y <= o.y && x + w >= o.x + o.w && y + h >= o.y + o.h; }
};
PixelBox pixelsOf(const Camera& cam) {
  const Rect r = cam.pixelRect();
  // Fractions are cut off, and the size is kept at 1 or more so that the viewport is not empty.
  return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.width)),
          std::max(1, static_cast<int>(r.height))};
}
}  // namespace

// Skips the GL call when the program is already in use. That holds only while program changes go
// through here, so render() clears current_ at the start of a frame.
void SceneRenderer::use(const Program& p) {
  if (current_ == &p) return;
  glUseProgram(p.id);
  current_ = &p;
}

// Looks a program up by variant and light count and builds it on first need. Null means the build
// failed; `failed` keeps later draws from compiling it again.
const SceneRenderer::Program* SceneRenderer::program(shaders::LitVariant variant, int lights) {
  Program& p = programs_[static_cast<int>(variant)][std::clamp(lights, 0, kMaxLightsPerDraw)];
  if (p.id || p.failed) return p.id ? &p : nullptr;
  std::string error;
  if (!build(p, variant, lights, error)) {
    p.failed = true;  // the same source as the ones init() built, so not expected
    return nullptr;
  }
  // Built in the middle of a frame: it takes the frame's and the camera's values now.
  const Program* was = current_;
  current_ = nullptr;
  use(p);
  // Uniform calls write to the program in use, so these must follow use(p). The previous program
  // is then put back, and useLit() selects the new one itself.
  setFrameValues(p);
  setCameraValues(p);
  if (was) use(*was);
  return &p;
}

// Uniform values belong to a program, not to the context, so each program needs its own copy.
// Sampler value 0 matches the GL_TEXTURE0 unit that render() makes active.
void SceneRenderer::setFrameValues(const Program& p) {
  glUniform3f(p.uAmbient, ambient_.r, ambient_.g, ambient_.b);
  glUniform1f(p.uFog, fogDensity);
  glUniform1i(p.uTex, 0);
}

void SceneRenderer::setCameraValues(const Program& p) {
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform3f(p.uCamera, eye_.x, eye_.y, eye_.z);
}

bool SceneRenderer::init(std::string& error) {
  // The common programs up front, so that a shader the driver refuses shows at once;
  // the others (more lights on one draw) when first needed.
  using shaders::LitVariant;
  // Three variants with 0 and 1 light make six programs. Their frame and camera values are not set
  // here but in render().
  for (LitVariant v : {LitVariant::Plain, LitVariant::Skinned, LitVariant::Baked})
    for (int lights : {0, 1})
      if (!build(programs_[static_cast<int>(v)][lights], v, lights, error)) return false;
  lights_.reserve(64);
  batchLights_.reserve(64);
  opaque_.reserve(256);
  transparent_.reserve(64);
  cameras_.reserve(8);
  return true;
}

// Merges the static geometry again only when the scene load count has changed; on other frames the
// existing batches are refreshed. mergeMs_ keeps the time of the last merge, upload included,
// since stats_ is cleared each frame.
void SceneRenderer::prepareStatic(Engine& engine) {
  const int loads = RenderSettings::of(engine).sceneLoads();
  if (loads != preparedLoads_) {
    preparedLoads_ = loads;
    const auto t0 = std::chrono::steady_clock::now();
    static_.build(engine);
    for (GpuMesh& g : batchMeshes_) releaseMesh(g);
    batchMeshes_.clear();
    constexpr int kLayout[] = {3, 3, 2, 4, 4, 4};
    // Meshes are pushed in batch order, so batchMeshes_[i] belongs to batches()[i]. drawBatch()
    // uses one index for both.
    for (const StaticBatch& b : static_.batches()) batchMeshes_.push_back(uploadMesh(b.vertices, b.indices, kLayout));
    mergeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  } else {
    static_.refresh();
  }
}

void SceneRenderer::render(Engine& engine, int width, int height, GpuCache& cache) {
  stats_ = {};
  prepareStatic(engine);
  stats_.mergeMs = mergeMs_;
  stats_.mergedRenderers = static_.mergedRenderers();
  for (const StaticBatch& b : static_.batches())
    if (!b.dissolved) ++stats_.staticBatches, stats_.staticTriangles += static_cast<int>(b.indices.size() / 3);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask but not the viewport, so both must be opened
  // before the whole target is cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Gathered once a frame and shared by the cameras; each draw later selects from this list by its
  // box.
  lights_.clear();
  for (auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->destroyed())
      for (auto& c : o->components())
        if (auto* l = dynamic_cast<Light*>(c.get()); l && l->enabled()) lights_.push_back(toSceneLight(*l));
  stats_.lights = static_cast<int>(lights_.size());

  ambient_ = RenderSettings::of(engine).ambientLight();
  current_ = nullptr;
  for (auto& row : programs_)
    for (const Program& p : row)
      if (p.id) {
        use(p);
        setFrameValues(p);
      }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the world is left-handed; front faces wind clockwise
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // The cameras by rising depth, creation order between equals (insertion sort: few
  // cameras, and no allocation).
  cameras_.clear();
  for (auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->destroyed())
      for (auto& c : o->components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) {
          cameras_.push_back(cam);
          // Only a strictly greater depth is swapped, which keeps creation order between equals.
          // With 0 and 5 in place, adding 1 swaps once and gives 0, 1, 5.
          for (std::size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > cameras_[i]->depth; --i)
            std::swap(cameras_[i - 1], cameras_[i]);
        }
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    Camera* cam = cameras_[i];
    const PixelBox box = pixelsOf(*cam);
    // A later camera that clears the colour over every pixel of this one hides all
    // it would draw (the intro's camera flies above the player's).
    bool hidden = false;
    // Only cameras later in the order can hide this one. The covering camera may itself be hidden,
    // but whatever hides it covers this box as well.
    for (std::size_t j = i + 1; j < cameras_.size() && !hidden; ++j)
      hidden = cameras_[j]->clearFlags == CameraClear::SolidColor && pixelsOf(*cameras_[j]).covers(box);
    if (hidden) {
      ++stats_.hiddenCameras;
      continue;
    }
    ++stats_.cameras;
    const int vx = box.x, vy = box.y, vw = box.w, vh = box.h;
    glViewport(vx, vy, vw, vh);
    // The scissor confines the clears below to this camera's pixels, which the viewport alone
    // would not do.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    if (cam->clearFlags == CameraClear::SolidColor) {
      glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == CameraClear::DepthOnly) {
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 view = cam->viewMatrix();
    const glm::mat4 viewProj = cam->projectionMatrix() * view;
    const Vec3 eye = cam->object().position();
    // Kept in members so that a program first built during this camera's draws gets the same
    // values as those set in the loop below.
    viewProj_ = viewProj;
    eye_ = eye;
    for (auto& row : programs_)
      for (const Program& p : row)
        if (p.id) {
          use(p);
          setCameraValues(p);
        }

    const Frustum frustum = Frustum::fromViewProj(viewProj);
    opaque_.clear();
    transparent_.clear();
    // Opaque draws by the distance from the eye to their box, nearest first; a box the
    // eye stands in is at 0.
    auto nearest = [&](Vec3 lo, Vec3 hi) { return glm::length(glm::clamp(eye, lo, hi) - eye); };
    const auto& batches = static_.batches();
    for (std::size_t b = 0; b < batches.size(); ++b) {
      const StaticBatch& batch = batches[b];
      if (batch.dissolved || !cam->cullingMask.contains(batch.layer)) continue;
      if (!frustum.intersects(batch.lo, batch.hi)) {
        ++stats_.culled;
        continue;
      }
      // A null renderer marks a batch draw, and the opaque loop chooses drawBatch() or drawOne()
      // by it.
      opaque_.push_back({nullptr, static_cast<int>(b), nearest(batch.lo, batch.hi), batch.lo, batch.hi});
    }
    for (auto& o : engine.objects()) {
      if (!o->activeInHierarchy() || o->destroyed() || !cam->cullingMask.contains(o->layer())) continue;
      for (auto& c : o->components()) {
        auto* mr = dynamic_cast<MeshRenderer*>(c.get());
        // Renderers that the batches already draw are skipped, or they would be drawn twice.
        if (!mr || !mr->enabled() || static_.drawsRenderer(mr)) continue;
        Draw d{mr, -1, 0, {}, {}};
        mr->worldBounds(d.lo, d.hi);
        if (!frustum.intersects(d.lo, d.hi)) {
          ++stats_.culled;
          continue;
        }
        if (mr->isTransparent()) {
          // Transparent draws are keyed by the view-space z of the box centre and drawn from the
          // largest down. Each renderer has a single key, so the triangles within it are not
          // sorted.
          d.depth = (view * glm::vec4((d.lo + d.hi) * 0.5f, 1.0f)).z;
          transparent_.push_back(d);
        } else {
          d.depth = nearest(d.lo, d.hi);
          opaque_.push_back(d);
        }
      }
    }
    // Nearest first; between equals the batches (one program), then by mesh.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
      if (a.depth != b.depth) return a.depth < b.depth;
      // Single renderers carry batch -1, so batches, numbered from 0, come before them on a tie.
      if (a.batch != b.batch) return a.batch > b.batch;
      return a.renderer < b.renderer;
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Draw& d : opaque_) d.renderer ? drawOne(d, cache) : drawBatch(d, cache);
    std::sort(transparent_.begin(), transparent_.end(), [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that blending over an opaque target leaves it opaque: 0.5
    // over 1 gives 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so one does
    // not cut away another drawn after it.
    glDepthMask(GL_FALSE);
    for (const Draw& d : transparent_) drawOne(d, cache);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glViewport(0, 0, width, height);
}

void SceneRenderer::drawOne(const Draw& d, GpuCache& cache) {
  const MeshRenderer& mr = *d.renderer;
  const GpuMesh& gm = cache.mesh(mr.meshToDraw());
  if (gm.indexCount == 0) return;
  const auto* skin = gm.skinned ? dynamic_cast<const SkinnedMeshRenderer*>(&mr) : nullptr;
  // The skinned program needs joint data in the mesh, a skinned renderer and joint matrices that
  // could be had. If one is missing, the mesh is drawn with the plain program and its object's
  // transform.
  const bool skinned = skin && skin->jointMatrices(jointMatrices_);
  const Program* lit = useLit(skinned ? shaders::LitVariant::Skinned : shaders::LitVariant::Plain, lights_.data(),
                              lights_.size(), d);
  if (!lit) return;
  const Program& p = *lit;
  if (skinned) {
    jointRows_.clear();
    // Three rows of each matrix are sent, as the fourth of an affine matrix is 0, 0, 0, 1. glm
    // stores columns, so a row is gathered across them: a shift of 5 along x gives a first row of
    // 1, 0, 0, 5. Ten joints take 30 vectors.
    for (const glm::mat4& j : jointMatrices_)
      for (int row = 0; row < 3; ++row) jointRows_.insert(jointRows_.end(), {j[0][row], j[1][row], j[2][row], j[3][row]});
    glUniform4fv(p.uJoints, static_cast<GLsizei>(jointMatrices_.size() * 3), jointRows_.data());
  } else {
    const glm::mat4 model = mr.object().localToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of 2 along x
    // halves the normal's x.
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  }
  const MaterialValues v = mr.materialValues();
  glUniform4f(p.uColor, v.color.r, v.color.g, v.color.b, v.color.a);
  glUniform4f(p.uUv, v.textureScale.x, v.textureScale.y, v.textureOffset.x, v.textureOffset.y);
  glBindTexture(GL_TEXTURE_2D, cache.texture(v.mainTexture));

  setLights(p, lights_.data());
  glBindVertexArray(gm.vao);
  glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

// Draws one merged batch with the baked variant, whose vertices are already merged, so no model
// matrix is set. Lights baked into the batch contribute through uBakeColor, the rest through the
// per-draw selection.
void SceneRenderer::drawBatch(const Draw& d, GpuCache& cache) {
  const StaticBatch& b = static_.batches()[static_cast<std::size_t>(d.batch)];
  const GpuMesh& gm = batchMeshes_[static_cast<std::size_t>(d.batch)];
  if (gm.indexCount == 0) return;
  // Per pixel only what the bake does not hold: lights that move, and fixed ones
  // that moved after all or did not fit the batch's slots.
  batchLights_.clear();
  for (const SceneLight& l : lights_)
    if (!static_.bakes(b, l.light)) batchLights_.push_back(l);
  const Program* baked = useLit(shaders::LitVariant::Baked, batchLights_.data(), batchLights_.size(), d);
  if (!baked) return;
  // All slots are sent each time, and unused ones stay black. Otherwise the program would keep the
  // colours of the batch drawn before.
  float colors[kBakeSlots * 3] = {};
  for (int k = 0; k < b.lightCount; ++k) {
    const Vec3 c = static_.lights()[static_cast<std::size_t>(b.lights[k])].color;
    colors[k * 3] = c.x, colors[k * 3 + 1] = c.y, colors[k * 3 + 2] = c.z;
  }
  glUniform3fv(baked->uBakeColor, kBakeSlots, colors);
  // White and an identity texture transform replace values that drawOne() may have left in this
  // program's uniforms or that were not set at all.
  glUniform4f(baked->uColor, 1, 1, 1, 1);
  glUniform4f(baked->uUv, 1, 1, 0, 0);
  glBindTexture(GL_TEXTURE_2D, cache.texture(b.texture));
  setLights(*baked, batchLights_.data());
  glBindVertexArray(gm.vao);
  glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

// Leaves the selection in picked_ and pickedCount_ as indices into `lights`. setLights() must
// therefore get the same array, before another useLit() call overwrites them.
const SceneRenderer::Program* SceneRenderer::useLit(shaders::LitVariant variant, const SceneLight* lights,
                                                    std::size_t count, const Draw& d) {
  pickedCount_ = selectLights(lights, count, d.lo, d.hi, picked_, kMaxLightsPerDraw);
  const Program* p = program(variant, pickedCount_);
  if (p) use(*p);
  return p;
}

void SceneRenderer::setLights(const Program& p, const SceneLight* lights) {
  const int n = pickedCount_;
  const int* picked = picked_;
  float pos[kMaxLightsPerDraw * 4], dir[kMaxLightsPerDraw * 4], col[kMaxLightsPerDraw * 4], cone[kMaxLightsPerDraw * 4];
  for (int i = 0; i < n; ++i) {
    const SceneLight& l = lights[static_cast<std::size_t>(picked[i])];
    float* a = pos + i * 4;
    float* q = dir + i * 4;
    float* c = col + i * 4;
    float* k = cone + i * 4;
    const bool directional = l.type == 0;
    const Vec3 at = directional ? -l.direction : l.position;
    // A directional light has no position, so this slot holds the direction toward it with w = 0,
    // while other lights give a point with w = 1.
    a[0] = at.x, a[1] = at.y, a[2] = at.z, a[3] = directional ? 0.0f : 1.0f;
    // The last component is the inverse range, so a range of 10 gives 0.1. Zero stands for a
    // directional light, which has no range limit.
    q[0] = l.direction.x, q[1] = l.direction.y, q[2] = l.direction.z, q[3] = directional ? 0.0f : 1.0f / l.range;
    c[0] = l.color.x, c[1] = l.color.y, c[2] = l.color.z, c[3] = 1;
    const bool spot = l.type == 2;
    // Lights without a cone get limits below -1, the smallest cosine there is, so any angle lies
    // inside both. The inner limit stays above the outer one, as it does for real cones.
    k[0] = spot ? l.cosOuter : -3.0f, k[1] = spot ? l.cosInner : -2.0f, k[2] = 0, k[3] = 0;
  }
  // Only the first n entries of the arrays were filled, so just those are sent.
  if (n > 0) {
    glUniform4fv(p.uLightPos, n, pos);
    glUniform4fv(p.uLightDir, n, dir);
    glUniform4fv(p.uLightColor, n, col);
    glUniform4fv(p.uLightCone, n, cone);
  }
}

}  // namespace hm::desktop
