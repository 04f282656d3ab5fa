#pragma once
// The interstitial provider that ships with the game: it serves full-screen ads
// described in content/ads/. "ads/interstitials.json" lists the creatives in the
// order they are served ({"interstitials": ["night_visit.json", ...]}); each creative
// is a small description:
//
//   {"title": "The House Remembers", "text": "...", "action": "Tap to continue",
//    "background": [0.04, 0.02, 0.03], "textColor": [0.9, 0.85, 0.8], "closeAfter": 5}
//
// A load takes loadDelay real seconds, then reads the next creative of the list; a
// missing list or creative, or a damaged one, is a load failure with a one-line
// reason. Showing puts the creative on screen as a full-screen UI overlay (showing()
// is its model) until a tap or the back key closes it, or closeAfter real seconds
// have passed.
// Timers stand still while the app is paused. The consent it was given is kept.
#include <optional>
#include <string>
#include <vector>
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_provider.h"
#include "platform/base/math.h"

namespace hm {

class Engine;

struct AdCreative {
  std::string source;  // path under the content folder
  std::string title;
  std::string text;
  std::string action = "Tap to continue";
  Color background{0, 0, 0, 1};
  Color textColor{1, 1, 1, 1};
  float closeAfter = 5;  // real seconds on screen at most
};

class LocalAdProvider : public AdProvider {
 public:
  static constexpr const char* kListPath = "ads/interstitials.json";
  // The longest closeAfter a creative may ask for (the shipped one asks for 5 s):
  // an ad that would stay for days unless tapped is refused as damaged.
  static constexpr float kMaxCloseAfterSeconds = 600;
  static constexpr const char* kAdvertiserId = "00000000-0000-0000-0000-000000000000";

  explicit LocalAdProvider(Engine& engine);

  float loadDelay = 0.5f;  // real seconds a load takes

  void init(const std::string& appKey) override;
  std::string advertiserId() override { return kAdvertiserId; }
  void setAppPaused(bool paused) override { appPaused_ = paused; }
  void setConsent(bool given) override { consent_ = given; }
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return ready_.has_value() && !showing_; }
  void showInterstitial() override;
  void tick(float realDt, const Input& input) override;

  bool initialised() const { return initialised_; }
  const std::string& appKey() const { return appKey_; }
  std::optional<bool> consent() const { return consent_; }
  bool loading() const { return loading_; }
  // The ad on screen now, or null.
  const AdCreative* showing() const { return showing_ ? &*shown_ : nullptr; }
  const AdOverlay& overlay() const { return overlay_; }
  float shownFor() const { return shownFor_; }

 private:
  void finishLoad();
  void close();
  // Reads the next creative of the list; false with `why` set when it cannot.
  bool readNext(AdCreative& out, std::string& why);

  Engine& engine_;
  bool initialised_ = false;
  std::string appKey_;
  std::optional<bool> consent_;
  bool appPaused_ = false;
  bool loading_ = false;
  float loadLeft_ = 0;
  std::optional<AdCreative> ready_;
  std::optional<AdCreative> shown_;
  bool showing_ = false;
  float shownFor_ = 0;
  std::size_t next_ = 0;  // position in the list of the next creative served
  AdOverlay overlay_;
};

}  // namespace hm
