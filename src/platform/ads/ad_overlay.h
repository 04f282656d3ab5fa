#pragma once
// The local provider's interstitial on screen: a full-screen canvas over everything
// (its background takes every touch, so nothing of the game under it reacts), with
// the creative's title, text and call to action. It survives scene loads while it is
// up and is removed when the ad closes.
#include "platform/core/life.h"

namespace hm {

class Engine;
class SceneObject;
struct AdCreative;

class AdOverlay {
 public:
  static constexpr const char* kObjectName = "Interstitial";
  static constexpr int kSortingOrder = 32000;

  explicit AdOverlay(Engine& engine) : engine_(engine) {}
  ~AdOverlay() { hide(); }
  void show(const AdCreative& creative);
  void hide();
  SceneObject* root() const { return life_.alive() ? root_ : nullptr; }

 private:
  Engine& engine_;
  SceneObject* root_ = nullptr;
  LifeRef life_;
};

}  // namespace hm
