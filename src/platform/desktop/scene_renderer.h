#pragma once
// Draws the world: every enabled mesh renderer from each enabled camera (by depth,
// into its viewport), lit per pixel by the ambient colour and up to
// kMaxLightsPerDraw lights, with distance fog towards black. Opaque surfaces first,
// then transparent ones back to front. Skinned meshes are deformed by their joints
// in the vertex shader (at most 64 joints a mesh).
#include <string>
#include <vector>
#include <glm/mat4x4.hpp>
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

  // One program of the world pass and its uniform locations.
  struct Program {
    unsigned id = 0;
    int uModel = -1, uViewProj = -1, uNormalMat = -1, uUv = -1, uColor = -1, uTex = -1;
    int uAmbient = -1, uCamera = -1, uFog = -1, uLightCount = -1;
    int uLightPos = -1, uLightDir = -1, uLightColor = -1, uLightCone = -1, uJoints = -1;
  };
  bool build(Program& p, bool skinned, std::string& error);
  void use(const Program& p);

  Program lit_, skinned_;
  const Program* current_ = nullptr;
  std::vector<glm::mat4> jointMatrices_;
  std::vector<float> jointRows_;
  std::vector<SceneLight> lights_;
  std::vector<Draw> opaque_, transparent_;
  std::vector<Camera*> cameras_;
  SceneRenderStats stats_;
};

}  // namespace hm::desktop
