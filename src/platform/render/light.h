#pragma once
// Lights of the scene and the scene's ambient light.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/module.h"

namespace hm {

class Engine;

enum class LightType { Directional, Point, Spot };

// Directional lights shine along their object's forward axis; point lights all
// around their position out to `range`; spot lights along forward within a cone of
// `spotAngle` degrees (the full opening) out to `range`.
class Light : public Component {
 public:
  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;

  static void describe(Describe<Light>& d);
};

// Per-engine render state the scene sets and the game changes at run time (it
// darkens the ambient light during scares). A scene's "ambient" section sets the
// ambient colour: "ambient": [0.02, 0.02, 0.03] (or "#rrggbb"); a scene without one
// gets the default.
class RenderSettings : public EngineModule {
 public:
  static constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1};

  explicit RenderSettings(Engine&) {}
  static RenderSettings& of(Engine& engine);

  Color ambientLight() const { return ambient_; }
  void setAmbientLight(Color c) { ambient_ = c; }

  // Counts finished scene loads, so that a renderer knows when to redo what it
  // prepares per scene (the merged static geometry).
  int sceneLoads() const { return sceneLoads_; }

  void beforeSceneUnload() override { ambient_ = kDefaultAmbient; }
  void afterSceneLoad() override { ++sceneLoads_; }

 private:
  Color ambient_ = kDefaultAmbient;
  int sceneLoads_ = 0;
};

}  // namespace hm
