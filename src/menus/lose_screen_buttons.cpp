/*
 * Turns taps on the lose screen into button actions. Each world tap becomes a ray from the lose
 * camera, and the object the ray meets is passed to pressed(), which picks the action.
 */
#include "menus/lose_screen_buttons.h"

#include "ads/play_ads.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_module.h"
#include "shell/lookup.h"

namespace hm {

void LoseScreenButtons::update() {
  for (const UiModule::WorldTap& touch : UiModule::of(engine()).worldTaps()) {
    const Ray ray = loseCamera->screenPointToRay(touch.position);
    auto hit = PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, kReach, LayerMask::defaultRaycast());
    // A ray that meets nothing within reach, or an object already destroyed, is ignored.
    if (hit && hit->object && !hit->object->destroyed()) pressed(*hit->object);
  }
}

void LoseScreenButtons::pressed(const SceneObject& plate) {
  // Plates are matched by identity, not by name, so the object the ray reports must be the very
  // one referenced; other objects do nothing.
  if (&plate == &*btnMainMenu) {
    componentOn<PlayAds>(gameController, *this, "gameController").toMainMenu();
  } else if (&plate == &*btnTryAgain) {
    // Loading the active scene by its own name restarts the level.
    engine().scenes().load(engine().scenes().activeName());
  } else if (&plate == &*btnQuit) {
    engine().requestQuit();
  }
}

void LoseScreenButtons::describe(Describe<LoseScreenButtons>& d) {
  d.field("loseCamera", &LoseScreenButtons::loseCamera)
      .field("btnMainMenu", &LoseScreenButtons::btnMainMenu)
      .field("btnTryAgain", &LoseScreenButtons::btnTryAgain)
      .field("btnQuit", &LoseScreenButtons::btnQuit)
      .field("gameController", &LoseScreenButtons::gameController);
}

HM_COMPONENT(LoseScreenButtons);

}  // namespace hm
