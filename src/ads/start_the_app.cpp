#include "ads/start_the_app.h"

#include "platform/ads/advertising_agent.h"
#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

void StartTheApp::start() {
  AdvertisingAgent& ads = advertising(engine());
  ads.advertiserId();  // asked before initialising; the answer is not needed
  ads.init(appKey);
}

void StartTheApp::onApplicationPause(bool paused) {
  log(cat("Application paused: ", paused));
  advertising(engine()).setAppPaused(paused);
}

HM_COMPONENT(StartTheApp);

}  // namespace hm
