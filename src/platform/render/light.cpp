/*
 * Registers the light component with its scene-file fields and the per-engine render settings, and
 * routes a scene's "ambient" section into those settings.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/scene/scene_build.h"

namespace hm {

HM_COMPONENT(Light);
HM_MODULE(RenderSettings, 60);

void Light::describe(Describe<Light>& d) {
  d.field("lightType", &Light::lightType,
          {{"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot}})
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle);
}

RenderSettings& RenderSettings::of(Engine& engine) { return *engine.module<RenderSettings>(); }

namespace {
// The constant exists for its initializer, which registers the section; the lambda captures
// nothing and reaches the settings through the engine passed in.
const bool kAmbientSection = SceneSectionRegistry::global().add(
    {"ambient", [](Engine& engine, const jsonread::Json& value) {
       RenderSettings::of(engine).setAmbientLight(jsonread::color(value, "\"ambient\""));
     }});
}  // namespace

}  // namespace hm
