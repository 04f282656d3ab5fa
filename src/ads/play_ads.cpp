/*
 * Leads a finished run back to the menu through a black screen and, when one is ready, an
 * interstitial. toMainMenu starts the timer, update waits it out and runs the ad step, and either
 * an ad event or the lack of an ad ends in readyToMainMenu. Once leaving_ is set, the timer and
 * later ad events have no further effect.
 */
#include "ads/play_ads.h"

#include "platform/ads/advertising_agent.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"

namespace hm {

void PlayAds::start() {
  // Ask early, so that one is usually ready when the run ends.
  advertising(engine()).loadInterstitial();
}

void PlayAds::toMainMenu() {
  advertising(engine()).loadInterstitial();
  // Listening starts only now, so a failed load reported during play, after the request in
  // start(), does not throw the player out to the menu.
  listen();
  blackScreen->setActive(true);
  startTimer = true;
}

// Once per component, dropped with it: one ad event can only lead to one return.
void PlayAds::listen() {
  if (listening_) return;
  listening_ = true;
  AdvertisingAgent& ads = advertising(engine());
  for (AdEvent e : {AdEvent::LoadFailed, AdEvent::ShowFailed, AdEvent::Closed})
    ads.on(e, *this, [this](const AdEventInfo&) { adOver(); });
  for (AdEvent e : {AdEvent::Ready, AdEvent::Opened, AdEvent::Clicked, AdEvent::ShowSucceeded})
    ads.on(e, *this, [](const AdEventInfo&) {});
}

void PlayAds::update() {
  if (!startTimer) return;
  timer += time().deltaTime();
  // A load failure during the black has already set leaving_; without that test an ad could still
  // open while the menu is being loaded.
  if (timer > kBlackSeconds && !showingAds && !leaving_) {
    showingAds = true;
    startTimer = false;
    playingAds();
  }
}

void PlayAds::playingAds() {
  AdvertisingAgent& ads = advertising(engine());
  if (!ads.isInterstitialReady()) return readyToMainMenu();
  ads.showInterstitial();
  engine().time().setTimeScale(0);
  engine().audio().paused = true;
}

void PlayAds::adOver() {
  // A second event for the same return, such as Closed after ShowFailed, stops here instead of
  // requesting the menu twice.
  if (leaving_) return;
  engine().time().setTimeScale(1);
  engine().audio().paused = false;
  readyToMainMenu();
}

void PlayAds::readyToMainMenu() {
  leaving_ = true;
  engine().time().setTimeScale(1);
  engine().scenes().load(vocab::scene::menu);
}

void PlayAds::describe(Describe<PlayAds>& d) {
  d.field("blackScreen", &PlayAds::blackScreen)
      .field("startTimer", &PlayAds::startTimer)
      .field("timer", &PlayAds::timer)
      .field("showingAds", &PlayAds::showingAds)
      .op("toMainMenu", &PlayAds::toMainMenu)
      .op("playingAds", &PlayAds::playingAds)
      .op("readyToMainMenu", &PlayAds::readyToMainMenu);
}

HM_COMPONENT(PlayAds);

}  // namespace hm
