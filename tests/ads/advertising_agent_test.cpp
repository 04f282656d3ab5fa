// The advertising agent and its providers: events come a frame later, never from
// inside a call; handlers live as long as their component and fail like any hook;
// the local provider loads after a real-time delay, fails without its creative,
// shows until a tap or its time is up, and keeps the consent it was given.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include "platform/ads/advertising_agent.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/core/errors.h"
#include "platform/ui/graphic.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Writes down each event in the order it arrives, as its name alone or as "name: detail" when
// there is a detail. listen() registers one handler for each of the seven events, and the handler
// counts tested below rest on that number.
struct Listener : Component {
  std::vector<std::string> heard;
  void listen(AdvertisingAgent& ads) {
    for (AdEvent e : {AdEvent::Ready, AdEvent::LoadFailed, AdEvent::Opened, AdEvent::Clicked, AdEvent::ShowSucceeded,
                      AdEvent::ShowFailed, AdEvent::Closed})
      ads.on(e, *this, [this](const AdEventInfo& i) {
        heard.push_back(i.detail.empty() ? adEventName(i.event) : std::string(adEventName(i.event)) + ": " + i.detail);
      });
  }
};

// The scripted provider answers at once, so an empty list right after a call shows that the agent
// held the event back until the next step.
TEST(AdvertisingAgentTest, EventsArriveInTheNextFrameStepNotInsideTheCall) {
  TestWorld w;
  AdvertisingAgent& ads = advertising(w.engine());
  auto& scripted = useScriptedAds(w.engine());
  scripted.loadAnswer = ScriptedAdProvider::LoadAnswer::Ready;
  auto& l = w.add<Listener>(w.object("Listener"));
  l.listen(ads);

  ads.loadInterstitial();
  EXPECT_TRUE(l.heard.empty());
  w.step();
  EXPECT_EQ(l.heard, (std::vector<std::string>{"ready"}));

  ASSERT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();
  scripted.click();
  // The show and the click have both happened by now, but the list still holds just the "ready" of
  // the earlier step.
  EXPECT_EQ(l.heard.size(), 1u);
  w.step();
  scripted.close();
  w.step();
  EXPECT_EQ(l.heard, (std::vector<std::string>{"ready", "opened", "show succeeded", "clicked", "closed"}));

  // Both failures below are queued before a single step and must come out in the order they
  // happened: the show's is second to last, the load's is last. The doubled "show failed: show
  // failed" is the event name followed by a detail with the same words.
  scripted.failShows = true;
  scripted.becomeReady();
  ads.showInterstitial();
  scripted.failLoad("no network");
  w.step();
  EXPECT_EQ(l.heard.back(), "load failed: no network");
  EXPECT_EQ(l.heard[l.heard.size() - 2], "show failed: show failed");
}

// Two listeners are registered and the object of one is destroyed, then a handler of the other
// throws. The first must vanish from the agent, and the second must cost one log line without
// breaking the frame.
TEST(AdvertisingAgentTest, HandlersGoWithTheirComponentAndAFailingOneIsOneLine) {
  TestWorld w;
  AdvertisingAgent& ads = advertising(w.engine());
  auto& scripted = useScriptedAds(w.engine());
  SceneObject& gone = w.object("Gone");
  auto& a = w.add<Listener>(gone);
  a.listen(ads);
  auto& b = w.add<Listener>(w.object("Stays"));
  b.listen(ads);
  int calls = 0;
  ads.on(AdEvent::Ready, b, [&](const AdEventInfo&) {
    ++calls;
    throw SceneError("Listener", "Stays", "blackScreen", false);
  });
  w.engine().destroy(gone);
  w.step();
  // Listener a took its seven handlers with it; b's seven and the throwing one remain, 7 + 1 = 8.
  EXPECT_EQ(ads.handlerCount(), 8u);

  scripted.becomeReady();
  w.step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"ready"}));
  int errors = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log lines with this message.
  for (const std::string& line : w.logLines()) errors += line.find("'blackScreen' is not set") != std::string::npos;
  EXPECT_EQ(errors, 1);

  // off() drops everything registered for b, the throwing handler included, so the next "ready"
  // leaves calls at 1.
  ads.off(b);
  scripted.becomeReady();
  w.step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ads.handlerCount(), 0u);
}

// The provider is replaced after its "ready" is queued but before the step that would deliver it,
// so the event has to be lost with it.
TEST(AdvertisingAgentTest, ANewProviderDropsWhatTheOldOneHadQueued) {
  TestWorld w;
  auto& first = useScriptedAds(w.engine());
  auto& l = w.add<Listener>(w.object("Listener"));
  l.listen(advertising(w.engine()));
  first.becomeReady();
  useScriptedAds(w.engine());
  w.step();
  EXPECT_TRUE(l.heard.empty());
}

// A content folder of our own for the local provider.
struct AdContent {
  std::filesystem::path dir;
  explicit AdContent(const std::string& name) {
    // The process id keeps test runs going on at the same time out of each other's folders, and
    // the removal that follows clears what an earlier run may have left under the same name.
    dir = std::filesystem::temp_directory_path() / ("hm_ads_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ads");
  }
  ~AdContent() { std::filesystem::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the text is on file
  // before a world reads it.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / "ads" / file) << text; }
  EngineOptions options() const {
    EngineOptions o;
    o.contentDir = dir.string();
    return o;
  }
};

// For worlds that keep the provider they start with; the tests that use it never call
// useScriptedAds.
LocalAdProvider& localProvider(TestWorld& w) {
  return *advertising(w.engine()).providerAs<LocalAdProvider>();
}

// Reads the real content folder, so it depends on the first two listed creatives being "Night
// Visit" and "Old Lantern Oil", in that order. Changing the list means changing this test.
TEST(LocalAdProviderTest, ServesTheShippedCreativesAfterARealTimeDelayUntilATap) {
  EngineOptions o;
  o.contentDir = HM_CONTENT_DIR;
  TestWorld w(o);
  AdvertisingAgent& ads = advertising(w.engine());
  LocalAdProvider& local = localProvider(w);
  auto& l = w.add<Listener>(w.object("Listener"));
  l.listen(ads);
  ads.init("8545d445");
  ads.setConsent(false);
  EXPECT_EQ(local.consent(), std::optional<bool>(false));
  EXPECT_EQ(local.appKey(), "8545d445");

  w.engine().time().setTimeScale(0);  // a frozen game does not hold the ad up
  ads.loadInterstitial();
  // The two steps stop 0.1 s before and 0.1 s after the delay, which pins it down without landing
  // on its edge.
  w.stepSeconds(local.loadDelay - 0.1);
  EXPECT_FALSE(ads.isInterstitialReady());
  w.stepSeconds(0.2);
  ASSERT_TRUE(ads.isInterstitialReady());
  EXPECT_EQ(l.heard, (std::vector<std::string>{"ready"}));

  ads.showInterstitial();
  w.step();
  ASSERT_NE(local.showing(), nullptr);
  EXPECT_EQ(local.showing()->title, "Night Visit");
  // Showing uses up the loaded ad, so another show needs another load.
  EXPECT_FALSE(ads.isInterstitialReady());
  SceneObject* overlay = w.engine().find(AdOverlay::kObjectName);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->findChild("Title")->getComponent<Text>()->text, "Night Visit");
  w.stepSeconds(1);
  w.tap(0, {100, 100});
  // The provider stops showing within the tap itself, while the overlay object and the "closed"
  // event are checked one step later.
  EXPECT_EQ(local.showing(), nullptr);
  w.step();
  EXPECT_EQ(w.engine().findAny(AdOverlay::kObjectName), nullptr);
  EXPECT_EQ(l.heard, (std::vector<std::string>{"ready", "opened", "show succeeded", "closed"}));

  // The next load serves the next creative, and it closes by itself when its time is up.
  ads.loadInterstitial();
  w.stepSeconds(local.loadDelay + 0.1);
  ads.showInterstitial();
  w.step();
  ASSERT_NE(local.showing(), nullptr);
  EXPECT_EQ(local.showing()->title, "Old Lantern Oil");
  // closeAfter is read while the creative is still showing, before the step ends it. The time
  // scale is still 0 here, so the closing time has to run in real time too.
  w.stepSeconds(local.showing()->closeAfter + 0.1);
  EXPECT_EQ(local.showing(), nullptr);
  EXPECT_EQ(l.heard.back(), "closed");
}

// Each row sets up one broken state and expects a single "load failed" event that gives the cause.
// A show after it must fail as well, because a failed load leaves nothing ready.
TEST(LocalAdProviderTest, LoadsFailWithAReasonWhenTheyCannotBeServed) {
  struct Case {
    const char* name;
    const char* list;      // nullptr: no list file
    const char* creative;  // written as ads/one.json; nullptr: missing
    bool initialise;
    const char* reason;
  };
  const Case cases[] = {
      {"uninitialised", R"({"interstitials": ["one.json"]})", R"({"title": "T"})", false, "not initialised"},
      {"no list", nullptr, nullptr, true, "no ad list ads/interstitials.json"},
      {"missing creative", R"({"interstitials": ["one.json"]})", nullptr, true, "creative ads/one.json is missing"},
      {"damaged creative", R"({"interstitials": ["one.json"]})", R"({"title": 4})", true, "\"title\""},
      {"no time on screen", R"({"interstitials": ["one.json"]})", R"({"title": "T", "closeAfter": 0})", true,
       "closeAfter"},
      {"empty list", R"({"interstitials": []})", nullptr, true, "no creatives listed"},
      // Would have stayed on screen for ever unless tapped.
      {"days on screen", R"({"interstitials": ["one.json"]})", R"({"title": "T", "closeAfter": 1e30})", true,
       "ads/one.json: closeAfter must be at most 600 seconds"},
      {"a list naming a file outside", R"({"interstitials": ["../../outside.json"]})", nullptr, true,
       "leads outside the content folder"},
      // Reading a FIFO once blocked the game for ever.
      {"a FIFO for a list", "FIFO", nullptr, true, "not a regular file"},
  };
  for (const Case& c : cases) {
    // Declared before the world, so the folder is removed only after the world is gone. The row's
    // index in the table gives each case its own folder.
    AdContent content(std::to_string(&c - cases));
    // The text "FIFO" is a marker, not file content: a named pipe is made where the list should
    // be. Opening a pipe for reading with no writer blocks, so it has to be refused by its file
    // type.
    if (c.list && std::string_view(c.list) == "FIFO") ::mkfifo((content.dir / "ads/interstitials.json").c_str(), 0600);
    else if (c.list) content.write("interstitials.json", c.list);
    if (c.creative) content.write("one.json", c.creative);
    TestWorld w(content.options());
    AdvertisingAgent& ads = advertising(w.engine());
    auto& l = w.add<Listener>(w.object("Listener"));
    l.listen(ads);
    if (c.initialise) ads.init("8545d445");
    ads.loadInterstitial();
    w.stepSeconds(1);
    ASSERT_EQ(l.heard.size(), 1u) << c.name;
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // reason may then stand anywhere in the rest.
    EXPECT_EQ(l.heard[0].rfind("load failed: ", 0), 0u) << c.name << ": " << l.heard[0];
    EXPECT_NE(l.heard[0].find(c.reason), std::string::npos) << c.name << ": " << l.heard[0];
    EXPECT_FALSE(ads.isInterstitialReady()) << c.name;

    ads.showInterstitial();  // nothing to show
    w.step();
    EXPECT_EQ(l.heard.back(), "show failed: no interstitial is loaded") << c.name;
  }
}

// Hostile creatives fail their load with one line naming the file and the place.
TEST(LocalAdProviderTest, HostileCreativesFailWithOneLine) {
  // The text before the brackets takes 10 columns and the object is level 1, so bracket k stands
  // in column 10 + k at level 1 + k. Bracket 256 is the first beyond 256 levels, at column 266,
  // which is the place the message must name.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    const char* name;
    std::string creative;
    const char* reason;
  } cases[] = {
      {"nested 100000 deep", R"({"title": )" + deep + "}", "ads/one.json: line 1, column 266: nested deeper than 256 levels"},
      {"number beyond double range", R"({"title": "T", "closeAfter": 1e400})",
       "ads/one.json: line 1, column 30: number overflow parsing '1e400'"},
  };
  for (const auto& c : cases) {
    // The prefix keeps these folders apart from those of the test above, which are named by the
    // bare index in the same process.
    AdContent content(std::string("hostile") + std::to_string(&c - cases));
    content.write("interstitials.json", R"({"interstitials": ["one.json"]})");
    content.write("one.json", c.creative);
    TestWorld w(content.options());
    AdvertisingAgent& ads = advertising(w.engine());
    auto& l = w.add<Listener>(w.object("Listener"));
    l.listen(ads);
    ads.init("8545d445");
    ads.loadInterstitial();
    w.stepSeconds(1);
    ASSERT_EQ(l.heard.size(), 1u) << c.name;
    // The whole line is compared here, so the file, the line and the column must all be right.
    EXPECT_EQ(l.heard[0], std::string("load failed: ") + c.reason) << c.name;
  }
}

// The load is under way before the pause. Its 2 s are longer than the 1 s that suffices after
// resuming, so a timer running on through the pause would fail the first check.
TEST(LocalAdProviderTest, AnAppPauseHoldsTheTimers) {
  EngineOptions o;
  o.contentDir = HM_CONTENT_DIR;
  TestWorld w(o);
  AdvertisingAgent& ads = advertising(w.engine());
  ads.init("8545d445");
  ads.loadInterstitial();
  ads.setAppPaused(true);
  w.stepSeconds(2);
  EXPECT_FALSE(ads.isInterstitialReady());
  ads.setAppPaused(false);
  w.stepSeconds(1);
  EXPECT_TRUE(ads.isInterstitialReady());
}

}  // namespace
}  // namespace hm
