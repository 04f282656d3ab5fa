#pragma once
// The return from a finished run to the menu: 2 s of black, then an interstitial when
// one is ready (the game frozen and silent while it shows), then "Menu". Without an
// ad, or when loading or showing one fails, the menu comes straight after the black.
//
// idle -> counting (toMainMenu) -> showing (ad open) -> leaving ("Menu" requested)
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct PlayAds : Component {
  static constexpr float kBlackSeconds = 2;

  Ref<SceneObject> blackScreen;
  bool startTimer = false;
  float timer = 0;
  bool showingAds = false;  // the ad step has run; it runs once per scene

  void start() override;
  void update() override;
  void toMainMenu();
  void playingAds();
  void readyToMainMenu();
  static void describe(Describe<PlayAds>& d);

 private:
  void listen();
  void adOver();  // closed, failed to show, or failed to load

  bool listening_ = false;
  bool leaving_ = false;
};

}  // namespace hm
