/*
 * Plays the part of an ad network with timers and content files. A load request starts a
 * countdown; when a tick finds it run out, the next creative is read and kept as ready. Showing
 * moves the ready creative to the shown slot and raises the overlay, and later ticks count its
 * time on screen until a tap, the back key or the time limit closes it. A new load may run while
 * an ad is up, but it does not count as ready until that ad has closed.
 */
#include "platform/ads/local_ad_provider.h"

#include <nlohmann/json.hpp>
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/base/input.h"
#include "platform/scene/json_read.h"
#include "platform/base/text.h"

namespace hm {

LocalAdProvider::LocalAdProvider(Engine& engine) : engine_(engine), overlay_(engine) {}

void LocalAdProvider::init(const std::string& appKey) {
  initialised_ = true;
  appKey_ = appKey;
}

void LocalAdProvider::loadInterstitial() {
  if (!initialised_) return emit(AdEvent::LoadFailed, "the advertising SDK is not initialised");
  if (ready_ && !showing_) return emit(AdEvent::Ready);  // one is loaded already
  if (loading_) return;                                   // the running load answers
  loading_ = true;
  // Only a tick finishes the load, so even a delay of 0 waits for the next one. With 0.5 s and
  // ticks of 0.2 s, 0.3 and 0.1 remain, and the third tick finishes it.
  loadLeft_ = loadDelay;
}

void LocalAdProvider::showInterstitial() {
  if (showing_) return emit(AdEvent::ShowFailed, "an interstitial is already showing");
  if (!ready_) return emit(AdEvent::ShowFailed, "no interstitial is loaded");
  shown_ = std::move(*ready_);
  // Moving the value out leaves the optional engaged, so without this reset an emptied creative
  // would still count as ready.
  ready_.reset();
  showing_ = true;
  shownFor_ = 0;
  overlay_.show(*shown_);
  emit(AdEvent::Opened);
  emit(AdEvent::ShowSucceeded);
}

void LocalAdProvider::tick(float realDt, const Input& input) {
  // Input is skipped too, so a tap during a pause does not close the ad.
  if (appPaused_) return;
  if (loading_) {
    loadLeft_ -= realDt;
    if (loadLeft_ <= 0) finishLoad();
  }
  if (showing_) {
    shownFor_ += realDt;
    bool tapped = input.keyDown(Key::Escape);
    for (const Touch& t : input.touches()) tapped = tapped || t.phase == TouchPhase::Began;
    if (tapped || shownFor_ >= shown_->closeAfter) close();
  }
}

void LocalAdProvider::finishLoad() {
  // Cleared before the read, so a failed load does not block the next request.
  loading_ = false;
  AdCreative creative;
  std::string why;
  if (!readNext(creative, why)) return emit(AdEvent::LoadFailed, why);
  ready_ = std::move(creative);
  emit(AdEvent::Ready);
}

void LocalAdProvider::close() {
  // The flag and shown_ change together, because showing() and tick() dereference shown_ whenever
  // the flag is set.
  showing_ = false;
  shown_.reset();
  overlay_.hide();
  emit(AdEvent::Closed);
}

bool LocalAdProvider::readNext(AdCreative& out, std::string& why) {
  using jsonread::Json;
  std::string text, error;
  // The list is read again on every load. When it is unreadable or empty, the function returns
  // before next_ moves, so no creative loses its turn.
  if (!engine_.assets().read(kListPath, text, error)) {
    why = cat("no ad list ", kListPath, ": ", error);
    return false;
  }
  std::vector<std::string> names;
  try {
    Json list = jsonread::parse(text);
    if (!list.is_object() || !list.contains("interstitials") || !list["interstitials"].is_array())
      throw LoadError("\"interstitials\" must be a list of creative files");
    for (const Json& n : list["interstitials"]) names.push_back(jsonread::string(n, "\"interstitials\""));
  } catch (const std::exception& e) {
    why = cat(kListPath, ": ", jsonread::reason(e));
    return false;
  }
  if (names.empty()) {
    why = cat(kListPath, ": no creatives listed");
    return false;
  }
  // The remainder wraps the position round: with three names, positions 0, 1, 2, 3 serve entries
  // 0, 1, 2, 0. It also stays in range if the list has become shorter.
  const std::string source = cat("ads/", names[next_ % names.size()]);
  ++next_;  // a failed creative is skipped next time, not retried for ever
  if (!engine_.assets().read(source, text, error)) {
    why = cat("creative ", source, " is missing: ", error);
    return false;
  }
  try {
    Json c = jsonread::parse(text);
    if (!c.is_object()) throw LoadError("a creative is an object");
    // Starts from the defaults, which the optional fields below keep when the creative leaves them
    // out.
    out = AdCreative{};
    out.source = source;
    out.title = jsonread::string(c.value("title", Json()), "\"title\"");
    if (c.contains("text")) out.text = jsonread::string(c["text"], "\"text\"");
    if (c.contains("action")) out.action = jsonread::string(c["action"], "\"action\"");
    if (c.contains("background")) out.background = jsonread::color(c["background"], "\"background\"");
    if (c.contains("textColor")) out.textColor = jsonread::color(c["textColor"], "\"textColor\"");
    if (c.contains("closeAfter")) out.closeAfter = jsonread::number(c["closeAfter"], "\"closeAfter\"");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(out.closeAfter > 0)) throw LoadError("closeAfter must be more than 0 seconds");
    if (!(out.closeAfter <= kMaxCloseAfterSeconds))
      throw LoadError(cat("closeAfter must be at most ", kMaxCloseAfterSeconds, " seconds"));
  } catch (const std::exception& e) {
    why = cat(source, ": ", jsonread::reason(e));
    return false;
  }
  return true;
}

}  // namespace hm
