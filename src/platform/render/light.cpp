#include "platform/render/light.h"

#include <nlohmann/json.hpp>
#include "platform/core/engine.h"
#include "platform/scene/json_read.h"
#include "platform/scene/scene_manager.h"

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
const bool kAmbientSection = SceneSectionRegistry::global().add(
    {"ambient", [](Engine& engine, const std::string& text) {
       RenderSettings::of(engine).setAmbientLight(jsonread::color(jsonread::parse(text), "ambient"));
     }});
}  // namespace

}  // namespace hm
