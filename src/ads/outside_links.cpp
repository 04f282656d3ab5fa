/*
 * Opens outside pages: two from operations called by name, the store page from touches polled
 * every frame.
 */
#include "ads/outside_links.h"

#include <algorithm>
#include "build_settings.h"
#include "platform/core/engine.h"

namespace hm {

void clickMoreInfo::openHemsida() { engine().openUrl(build::webUrl); }

void clickMoreInfo::describe(Describe<clickMoreInfo>& d) { d.op("openHemsida", &clickMoreInfo::openHemsida); }

void MoreGamesLink::clickMoreGames() { engine().openUrl(build::developerUrl); }

void MoreGamesLink::describe(Describe<MoreGamesLink>& d) { d.op("clickMoreGames", &MoreGamesLink::clickMoreGames); }

void NewGameLink::update() {
  std::vector<int> stillDown;
  for (const Touch& t : input().touches()) {
    const bool seen = std::find(fingersDown_.begin(), fingersDown_.end(), t.fingerId) != fingersDown_.end();
    // A finger not in the last frame's list counts as new even if its Began phase was never seen
    // here. Finger 3 held for ten frames opens the page once: from the second frame on it is in
    // the list and no longer Began.
    if (t.phase == TouchPhase::Began || !seen) engine().openUrl(build::storeUrl);
    // Lifted fingers are left out, so a reused id counts as new again.
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) stillDown.push_back(t.fingerId);
  }
  fingersDown_ = std::move(stillDown);
}

HM_COMPONENT(clickMoreInfo);
HM_COMPONENT(MoreGamesLink);
HM_COMPONENT(NewGameLink);

}  // namespace hm
