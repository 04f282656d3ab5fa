#pragma once
// The advertising SDK seam: what the game asks of an interstitial provider, and the
// events it answers with. A provider never calls the game back directly: it hands
// its events to the agent (AdvertisingAgent), which delivers them on the main thread
// in a later frame step, never from inside one of the calls below.
#include <functional>
#include <string>
#include <utility>

namespace hm {

class Input;

enum class AdEvent { Ready, LoadFailed, Opened, Clicked, ShowSucceeded, ShowFailed, Closed };
inline constexpr int kAdEventCount = 7;

// "ready", "load failed", "opened", "clicked", "show succeeded", "show failed", "closed".
const char* adEventName(AdEvent event);

struct AdEventInfo {
  AdEvent event = AdEvent::Ready;
  std::string detail;  // why a load or show failed; empty otherwise
};

class AdProvider {
 public:
  using Emit = std::function<void(AdEvent, std::string detail)>;
  virtual ~AdProvider() = default;

  virtual void init(const std::string& appKey) = 0;
  virtual std::string advertiserId() = 0;
  virtual void setAppPaused(bool paused) = 0;
  virtual void setConsent(bool given) = 0;
  // The answer comes later as Ready or LoadFailed.
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  // The answer comes later: Opened and ShowSucceeded, then Closed; or ShowFailed.
  virtual void showInterstitial() = 0;
  // Once a frame on the main thread: real seconds since the last frame, and the
  // frame's input (a provider that draws its own full-screen ad reads taps here).
  virtual void tick(float /*realDt*/, const Input& /*input*/) {}

  void connect(Emit emit) { emit_ = std::move(emit); }

 protected:
  void emit(AdEvent event, std::string detail = {}) {
    if (emit_) emit_(event, std::move(detail));
  }

 private:
  Emit emit_;
};

}  // namespace hm
