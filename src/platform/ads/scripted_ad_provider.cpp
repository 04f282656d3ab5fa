/*
 * Stands in for an ad network under a test's control: each call from the game is recorded, and the
 * answers follow the flags and methods the test sets. Answers go out through the same emit path as
 * any provider's, so the agent queues them. There are no timers, so an ad stays up until the test
 * closes it.
 */
#include "platform/ads/scripted_ad_provider.h"

#include <memory>
#include "platform/ads/advertising_agent.h"

namespace hm {

void ScriptedAdProvider::becomeReady() {
  ready_ = true;
  emit(AdEvent::Ready);
}

void ScriptedAdProvider::failLoad(std::string why) {
  ready_ = false;
  emit(AdEvent::LoadFailed, std::move(why));
}

void ScriptedAdProvider::close() {
  if (!showing_) return;
  showing_ = false;
  emit(AdEvent::Closed);
}

void ScriptedAdProvider::init(const std::string& key) {
  calls.push_back("init");
  ++initCalls;
  initialised = true;
  appKey = key;
}

std::string ScriptedAdProvider::advertiserId() {
  calls.push_back("advertiserId");
  ++advertiserIdCalls;
  return "scripted-advertiser";
}

void ScriptedAdProvider::setAppPaused(bool paused) {
  calls.push_back(paused ? "pause" : "resume");
  pauses.push_back(paused);
}

void ScriptedAdProvider::setConsent(bool given) {
  calls.push_back(given ? "consent" : "no consent");
  consents.push_back(given);
}

void ScriptedAdProvider::loadInterstitial() {
  calls.push_back("load");
  ++loads;
  // With Wait neither branch runs, and the request stays unanswered until the test calls
  // becomeReady() or failLoad().
  if (loadAnswer == LoadAnswer::Ready) becomeReady();
  else if (loadAnswer == LoadAnswer::Fail) failLoad();
}

void ScriptedAdProvider::showInterstitial() {
  calls.push_back("show");
  ++shows;
  // A show refused by failShows leaves ready_ set, so a later show can succeed without another
  // load.
  if (!ready_ || failShows) return emit(AdEvent::ShowFailed, ready_ ? "show failed" : "no interstitial is loaded");
  ready_ = false;
  showing_ = true;
  emit(AdEvent::Opened);
  emit(AdEvent::ShowSucceeded);
}

ScriptedAdProvider& useScriptedAds(Engine& engine) {
  auto provider = std::make_unique<ScriptedAdProvider>();
  // Taken before ownership moves to the agent; the reference is valid until another provider
  // replaces this one.
  ScriptedAdProvider& ref = *provider;
  advertising(engine).setProvider(std::move(provider));
  return ref;
}

}  // namespace hm
