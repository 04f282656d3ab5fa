#pragma once
// An advertising provider that does what a test tells it, and remembers every call.
//
//   auto& ads = useScriptedAds(world.engine());
//   ads.loadAnswer = ScriptedAdProvider::LoadAnswer::Ready;   // loads succeed
//   ... the game shows one ...
//   ads.close();                                               // the player closes it
//
// Its events reach the game like a real provider's: in the agent's next frame step.
#include <string>
#include <vector>
#include "platform/ads/ad_provider.h"

namespace hm {

class Engine;

class ScriptedAdProvider : public AdProvider {
 public:
  enum class LoadAnswer { Wait, Ready, Fail };  // Wait: until becomeReady() or failLoad()

  LoadAnswer loadAnswer = LoadAnswer::Wait;
  bool failShows = false;  // the next shows fail with ShowFailed

  // Test controls.
  void becomeReady();                             // an interstitial is loaded
  void failLoad(std::string why = "no fill");     // the load request fails
  void close();                                   // the player closes the showing ad
  void click() { emit(AdEvent::Clicked); }

  bool showing() const { return showing_; }

  // What the game called.
  std::string appKey;
  bool initialised = false;
  int advertiserIdCalls = 0;
  int initCalls = 0;
  int loads = 0;
  int shows = 0;
  std::vector<bool> consents;  // every setConsent, in order
  std::vector<bool> pauses;    // every setAppPaused, in order
  std::vector<std::string> calls;  // "advertiserId", "init", "load", "show", ... in order

  void init(const std::string& key) override;
  std::string advertiserId() override;
  void setAppPaused(bool paused) override;
  void setConsent(bool given) override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return ready_; }
  void showInterstitial() override;

 private:
  bool ready_ = false;
  bool showing_ = false;
};

// Puts a scripted provider into the engine's advertising agent and returns it.
ScriptedAdProvider& useScriptedAds(Engine& engine);

}  // namespace hm
