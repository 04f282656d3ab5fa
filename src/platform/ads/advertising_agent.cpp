/*
 * Passes the game's ad calls straight to the current provider and brings the provider's events
 * back through a queue. The provider's callback only appends to that queue; once a frame the agent
 * ticks the provider, empties the queue and calls the handlers registered for each event. Handlers
 * are found by id at the moment of the call, so they may register or drop others, or destroy their
 * owners, while a pass is running.
 */
#include "platform/ads/advertising_agent.h"

#include <algorithm>
#include <stdexcept>
#include "platform/ads/local_ad_provider.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace hm {

const char* adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Ready: return "ready";
    case AdEvent::LoadFailed: return "load failed";
    case AdEvent::Opened: return "opened";
    case AdEvent::Clicked: return "clicked";
    case AdEvent::ShowSucceeded: return "show succeeded";
    case AdEvent::ShowFailed: return "show failed";
    case AdEvent::Closed: return "closed";
  }
  // Reached only by a value outside the enum, since the cases cover every named event.
  return "unknown";
}

namespace {
// The hook name the engine puts in the line it logs when a handler fails.
const char* handlerHook(AdEvent event) {
  switch (event) {
    case AdEvent::Ready: return "interstitial ready";
    case AdEvent::LoadFailed: return "interstitial load failed";
    case AdEvent::Opened: return "interstitial opened";
    case AdEvent::Clicked: return "interstitial clicked";
    case AdEvent::ShowSucceeded: return "interstitial show succeeded";
    case AdEvent::ShowFailed: return "interstitial show failed";
    case AdEvent::Closed: return "interstitial closed";
  }
  return "interstitial event";
}
}  // namespace

AdvertisingAgent::AdvertisingAgent(Engine& engine) : engine_(engine) {
  setProvider(std::make_unique<LocalAdProvider>(engine));
}

AdvertisingAgent::~AdvertisingAgent() = default;

void AdvertisingAgent::setProvider(std::unique_ptr<AdProvider> provider) {
  // A null provider falls back to the local one, so provider_ is never null and the forwarding
  // calls below need no check.
  if (!provider) provider = std::make_unique<LocalAdProvider>(engine_);
  // The old provider is destroyed here while the old queue is still in place, so anything it emits
  // on its way out is dropped along with that queue.
  provider_ = std::move(provider);
  connectProvider();
}

void AdvertisingAgent::connectProvider() {
  // A fresh queue: whatever the previous provider still had pending is dropped with it.
  queue_ = std::make_shared<std::deque<AdEventInfo>>();
  // The callback holds the queue weakly: if it outlives the queue, the lock fails and the event is
  // discarded instead of reaching the new provider's queue.
  std::weak_ptr<std::deque<AdEventInfo>> queue = queue_;
  provider_->connect([queue](AdEvent event, std::string detail) {
    if (auto q = queue.lock()) q->push_back({event, std::move(detail)});
  });
}

void AdvertisingAgent::init(std::string_view appKey) { provider_->init(std::string(appKey)); }
std::string AdvertisingAgent::advertiserId() { return provider_->advertiserId(); }
void AdvertisingAgent::setAppPaused(bool paused) { provider_->setAppPaused(paused); }
void AdvertisingAgent::setConsent(bool given) { provider_->setConsent(given); }
void AdvertisingAgent::loadInterstitial() { provider_->loadInterstitial(); }
bool AdvertisingAgent::isInterstitialReady() const { return provider_->isInterstitialReady(); }
void AdvertisingAgent::showInterstitial() { provider_->showInterstitial(); }

void AdvertisingAgent::on(AdEvent event, const Component& owner, Handler handler) {
  // Ids are never reused, which lets a delivery pass tell a dropped entry from a newer one.
  // Registering twice adds two entries, and both are called, in order of registration.
  handlers_.push_back({nextId_++, event, &owner, owner.lifeRef(), std::move(handler)});
}

void AdvertisingAgent::off(const Component& owner) {
  // Removes the owner's handlers for all events at once, matching by address.
  std::erase_if(handlers_, [&](const Entry& e) { return e.owner == &owner; });
}

std::size_t AdvertisingAgent::handlerCount() const {
  return static_cast<std::size_t>(
      std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.life.alive(); }));
}

void AdvertisingAgent::afterInput() {
  // Ticking comes before delivery, so an event raised by the tick, such as Closed after a tap,
  // reaches its handlers in the same frame.
  provider_->tick(engine_.time().unscaledDeltaTime(), engine_.input());
  deliverQueued();
}

void AdvertisingAgent::deliverQueued() {
  std::erase_if(handlers_, [](const Entry& e) { return !e.life.alive(); });
  // Only what was queued before this pass; events raised by the handlers wait a frame.
  std::deque<AdEventInfo> batch;
  // Swapping leaves the shared queue empty but in place, so the provider's callback keeps working
  // during the pass.
  batch.swap(*queue_);
  for (const AdEventInfo& info : batch) {
    delivered_.push_back(info);
    if (delivered_.size() > kHistoryLimit) delivered_.pop_front();
    // Handlers may register or drop others while we call them: walk a snapshot of
    // ids and look each one up again before calling it.
    std::vector<std::uint64_t> ids;
    // The ids are gathered anew for each event: a handler added while this event is delivered
    // misses it, but can receive a later one of the same batch.
    for (const Entry& e : handlers_)
      if (e.event == info.event) ids.push_back(e.id);
    for (std::uint64_t id : ids) {
      auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Entry& e) { return e.id == id; });
      if (it == handlers_.end() || !it->life.alive()) continue;
      Handler call = it->handler;  // the entry may go while it runs
      const Component& owner = *it->owner;
      engine_.guarded(owner, handlerHook(info.event), [&] { call(info); });
    }
  }
}

AdvertisingAgent& advertising(Engine& engine) {
  AdvertisingAgent* agent = engine.module<AdvertisingAgent>();
  if (!agent) throw std::runtime_error("the advertising agent is not part of this engine");
  return *agent;
}

HM_MODULE(AdvertisingAgent, 30);

}  // namespace hm
