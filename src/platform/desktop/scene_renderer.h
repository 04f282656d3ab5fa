#pragma once
// Draws the world: every enabled mesh renderer from each enabled camera (by depth,
// into its viewport), lit per pixel by the ambient colour and up to
// kMaxLightsPerDraw lights, with distance fog towards black. Opaque surfaces first,
// then transparent ones back to front.
#include <string>
#include <vector>
#include "platform/desktop/light_selection.h"

namespace hm {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace hm

namespace hm::desktop {

class GpuCache;

struct SceneRenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int lights = 0;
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
    MeshRenderer* renderer;
    float depth;  // along the camera's forward, for sorting transparent ones
    Vec3 lo, hi;
  };
  void drawOne(const Draw& d, GpuCache& cache);

  unsigned program_ = 0;
  int uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uUv_ = -1, uColor_ = -1, uTex_ = -1;
  int uAmbient_ = -1, uCamera_ = -1, uFog_ = -1, uLightCount_ = -1;
  int uLightPos_ = -1, uLightDir_ = -1, uLightColor_ = -1, uLightCone_ = -1;
  std::vector<SceneLight> lights_;
  std::vector<Draw> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  SceneRenderStats stats_;
};

}  // namespace hm::desktop
