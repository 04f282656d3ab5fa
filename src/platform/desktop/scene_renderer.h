#pragma once
// Draws the world: every enabled mesh renderer from each enabled camera (by depth,
// into its viewport), lit by the ambient colour and up to kMaxLightsPerDraw lights,
// with distance fog towards black. What lies wholly outside a camera's view is not
// drawn. Opaque surfaces first, nearest first (so that the depth test spares the
// hidden pixels), then transparent ones back to front. Skinned meshes are deformed
// by their joints in the vertex shader (at most 64 joints a mesh).
//
// The scene's static geometry is merged when a scene loads (static_geometry.h): the
// lights that do not move are baked into its vertices, so its pixels pay only for
// the lights that move (the flashlight, a ghost's glow).
#include <string>
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/light_selection.h"
#include "platform/desktop/static_geometry.h"

namespace hm {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace hm

namespace hm::desktop {

namespace shaders {
enum class LitVariant;
}

struct SceneRenderStats {
  int cameras = 0;
  int hiddenCameras = 0;   // left out: a later camera clears the colour over all of them
  int drawCalls = 0;
  int lights = 0;
  int culled = 0;          // draws left out: outside the view
  int staticBatches = 0;   // the merged batches standing (this frame)
  int mergedRenderers = 0; // mesh renderers they stand for
  int staticTriangles = 0;  // in the batches standing
  double mergeMs = 0;      // the last merge and bake (at the first frame of a scene)
};

class SceneRenderer {
 public:
  // Fog density per metre (exponential, towards black).
  float fogDensity = 0.06f;

  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool init(std::string& error);  // needs a current GL context
  void render(Engine& engine, int width, int height, GpuCache& cache);
  const SceneRenderStats& stats() const { return stats_; }

 private:
  struct Draw {
    MeshRenderer* renderer;  // null for a static batch
    int batch;
    float depth;  // opaque: distance to the box; transparent: the centre's depth
    Vec3 lo, hi;
  };
  void prepareStatic(Engine& engine);
  void drawOne(const Draw& d, GpuCache& cache);
  void drawBatch(const Draw& d, GpuCache& cache);

  // One program of the world pass and its uniform locations.
  struct Program {
    unsigned id = 0;
    bool failed = false;  // did not build: its draws are left out
    int uModel = -1, uViewProj = -1, uNormalMat = -1, uUv = -1, uColor = -1, uTex = -1;
    int uAmbient = -1, uCamera = -1, uFog = -1;
    int uLightPos = -1, uLightDir = -1, uLightColor = -1, uLightCone = -1, uJoints = -1, uBakeColor = -1;
  };
  static constexpr int kVariants = 3;  // plain, skinned, baked
  bool build(Program& p, shaders::LitVariant variant, int lights, std::string& error);
  // The program of a variant for exactly `lights` lights, built the first time it is
  // needed; null when it cannot be built.
  const Program* program(shaders::LitVariant variant, int lights);
  void use(const Program& p);
  // The values every program takes per frame and per camera.
  void setFrameValues(const Program& p);
  void setCameraValues(const Program& p);
  // Picks the lights for a draw (into picked_), then uses the variant's program for that many.
  const Program* useLit(shaders::LitVariant variant, const SceneLight* lights, std::size_t count, const Draw& d);
  void setLights(const Program& p, const SceneLight* lights);

  Program programs_[kVariants][kMaxLightsPerDraw + 1];
  int picked_[kMaxLightsPerDraw] = {};
  int pickedCount_ = 0;
  Color ambient_{0, 0, 0, 1};
  glm::mat4 viewProj_{1.0f};
  Vec3 eye_{0, 0, 0};
  StaticGeometry static_;
  std::vector<GpuMesh> batchMeshes_;
  int preparedLoads_ = -1;
  double mergeMs_ = 0;
  std::vector<SceneLight> batchLights_;  // the lights of one batch not baked into it
  const Program* current_ = nullptr;
  std::vector<glm::mat4> jointMatrices_;
  std::vector<float> jointRows_;
  std::vector<SceneLight> lights_;
  std::vector<Draw> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  SceneRenderStats stats_;
};

}  // namespace hm::desktop
