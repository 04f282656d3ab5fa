#pragma once
// The one shared advertising agent of the engine: components reach the SDK through
// it (engine.module<AdvertisingAgent>(), or advertising(engine)). It forwards the
// game's calls to a swappable provider and delivers the provider's events once a
// frame, right after input, to the handlers components registered. A handler lives
// as long as the component that registered it; each call is guarded like any
// component hook, so a scene error in a handler is one logged line.
//
//   advertising(engine()).on(AdEvent::Closed, *this, [this](const AdEventInfo&) { leave(); });
//
// Without a provider set, the local one (LocalAdProvider, content/ads/) serves.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/ads/ad_provider.h"
#include "platform/core/life.h"
#include "platform/core/module.h"

namespace hm {

class Component;
class Engine;

class AdvertisingAgent : public EngineModule {
 public:
  using Handler = std::function<void(const AdEventInfo&)>;
  static constexpr std::size_t kHistoryLimit = 256;

  explicit AdvertisingAgent(Engine& engine);
  ~AdvertisingAgent() override;

  // Replaces the provider; events the old one had queued are dropped.
  void setProvider(std::unique_ptr<AdProvider> provider);
  AdProvider& provider() { return *provider_; }
  template <class P>
  P* providerAs() const {
    return dynamic_cast<P*>(provider_.get());
  }

  // The SDK's operations.
  void init(std::string_view appKey);
  std::string advertiserId();
  void setAppPaused(bool paused);
  void setConsent(bool given);
  void loadInterstitial();
  bool isInterstitialReady() const;
  void showInterstitial();

  // Event handlers, owned by a component: dropped when it is destroyed or on off().
  void on(AdEvent event, const Component& owner, Handler handler);
  void off(const Component& owner);
  std::size_t handlerCount() const;  // of live owners

  // Every event delivered so far (the newest kHistoryLimit), for tools and tests.
  const std::deque<AdEventInfo>& delivered() const { return delivered_; }

  void afterInput() override;

 private:
  struct Entry {
    std::uint64_t id;
    AdEvent event;
    const Component* owner;
    LifeRef life;
    Handler handler;
  };
  void connectProvider();
  void deliverQueued();

  Engine& engine_;
  std::unique_ptr<AdProvider> provider_;
  std::shared_ptr<std::deque<AdEventInfo>> queue_;  // shared with the provider's emit
  std::vector<Entry> handlers_;
  std::uint64_t nextId_ = 1;
  std::deque<AdEventInfo> delivered_;
};

// The engine's agent (always present: the module is part of the platform).
AdvertisingAgent& advertising(Engine& engine);

}  // namespace hm
