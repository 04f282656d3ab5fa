// App start and pauses reaching the SDK, the consent panel and its privacy button,
// the outside links, and the no-network notice.
#include <gtest/gtest.h>

#include "ads/consent_panel.h"
#include "ads/network_problem.h"
#include "ads/outside_links.h"
#include "ads/start_the_app.h"
#include "audio/effect_banks.h"
#include "build_settings.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/base/preferences.h"
#include "shell/vocabulary.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The scripted provider records its calls in order, so the list also proves that the advertiser id
// is asked for before init.
TEST(AppStartTest, TheSdkStartsWithTheBuildKeyAndHearsEveryPause) {
  TestWorld w;
  auto& ads = useScriptedAds(w.engine());
  w.add<StartTheApp>(w.object("AppStart"));
  w.step();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"advertiserId", "init"}));
  EXPECT_EQ(ads.appKey, build::adAppKey);
  EXPECT_EQ(std::string(StartTheApp::appKey).size(), 8u);

  // No step lies between the changes and the check, so each pause must reach the provider directly
  // and in order.
  w.engine().setApplicationPaused(true);
  w.engine().setApplicationPaused(false);
  EXPECT_EQ(ads.pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(w.logged("Application paused: True"));
  EXPECT_TRUE(w.logged("Application paused: False"));
}

// The menu with its consent panel, main buttons and the menu sound bank.
struct Menu {
  // The world must stay the first member: the ones below are initialised from it in the order they
  // are declared, and it is destroyed after them.
  TestWorld w;
  ScriptedAdProvider& ads = useScriptedAds(w.engine());
  SceneObject& panel = w.object("GDPRPanel");
  SceneObject& buttons = w.object("MenuButtons");
  CheckingGDPR* consent = nullptr;

  explicit Menu(int stored) {
    // Zero stands for no answer yet and writes nothing, so the preference stays unset as on a
    // first start.
    if (stored) w.prefs().setInt(vocab::key::consent, stored);
    // Hidden beforehand, so a visible panel after the step is the component's doing.
    panel.setActive(false);
    consent = &w.add<CheckingGDPR>(w.object("Consent"));
    consent->GDPRmenu = &panel;
    consent->menuButtons = &buttons;
    w.step();
  }
};

TEST(ConsentTest, ThePanelCoversTheMenuUntilAnsweredOnce) {
  for (bool accept : {true, false}) {
    Menu first(0);
    EXPECT_TRUE(first.panel.activeSelf());
    EXPECT_FALSE(first.buttons.activeSelf());
    if (accept) first.consent->AcceptGdprButton();
    else first.consent->RejectGdprButton();
    EXPECT_EQ(first.ads.consents, (std::vector<bool>{accept}));
    EXPECT_FALSE(first.panel.activeSelf());
    EXPECT_TRUE(first.buttons.activeSelf());

    // A second menu with a world of its own plays the next app start; the stored answer is carried
    // over by hand through the constructor.
    Menu later(first.w.prefs().getInt(vocab::key::consent));
    EXPECT_FALSE(later.panel.activeSelf()) << accept;
    EXPECT_TRUE(later.buttons.activeSelf()) << accept;
    // A start with a stored answer sends no consent again.
    EXPECT_TRUE(later.ads.consents.empty());
  }
}

// The menu starts out answered, so the panel is closed until the privacy button opens it.
TEST(ConsentTest, ThePrivacyButtonClicksReopensAndANewAnswerIsSent) {
  Menu menu(1);
  SceneObject& sounds = menu.w.object("MenuSounds");
  menu.w.add<AudioSource>(sounds).playOnAwake = false;
  auto& bank = menu.w.add<soundEffectsMenu>(sounds);
  auto clip = AudioClip::silence(0.2f);
  clip->setName("Click");
  // The clip gets its name before it is handed to the asset store, since the check below counts
  // started sounds by that name. The store takes ownership and the bank just refers to it.
  bank.clickSound = static_cast<AudioClip*>(menu.w.engine().assets().adopt(AudioClip::kAssetKind, "test:Click", std::move(clip)));
  auto& privacy = menu.w.add<clickPrivacyOption>(menu.w.object("PrivacyButton"));
  privacy.GDPRmenu = &menu.panel;
  privacy.menuButtons = &menu.buttons;
  privacy.ljudHolder = &sounds;

  privacy.openGDPRMenu();
  EXPECT_EQ(menu.w.engine().module<AudioModule>()->startedCount("Click"), 1);
  EXPECT_TRUE(menu.panel.activeSelf());
  EXPECT_FALSE(menu.buttons.activeSelf());
  menu.consent->RejectGdprButton();
  EXPECT_EQ(menu.ads.consents, (std::vector<bool>{false}));
  EXPECT_TRUE(menu.buttons.activeSelf());
}

// Two page links come first, then three touches open the store link: the finger already down when
// the object appears, a second finger, and a tap after both are lifted. That makes 2 + 3 = 5, and
// holding a finger for several steps adds nothing.
TEST(OutsideLinksTest, ButtonsOpenTheirPagesAndTheStoreLinkOncePerTouch) {
  TestWorld w;
  w.add<clickMoreInfo>(w.object("MoreInfo")).openHemsida();
  w.add<MoreGamesLink>(w.object("MoreGames")).clickMoreGames();
  EXPECT_EQ(w.engine().openedUrls(), (std::vector<std::string>{build::webUrl, build::developerUrl}));

  SceneObject& link = w.object("NewGame");
  link.setActive(false);
  w.add<NewGameLink>(link);
  w.press(0, {10, 10});
  w.step(3);
  EXPECT_EQ(w.engine().openedUrls().size(), 2u);  // inactive: no link
  link.setActive(true);
  w.step(5);  // a finger already down when it appears counts once
  w.press(1, {900, 500});
  w.step(5);
  w.release(0);
  w.release(1);
  w.step(2);
  w.tap(0, {20, 20});
  w.step();
  const auto& opened = w.engine().openedUrls();
  ASSERT_EQ(opened.size(), 5u);
  for (std::size_t i = 2; i < opened.size(); ++i) EXPECT_EQ(opened[i], build::storeUrl);
}

// The notice first stays up for three steps without a touch, so its hiding can be put down to the
// tap.
TEST(NetworkProblemTest, AnyTouchHidesTheNotice) {
  TestWorld w;
  SceneObject& notice = w.object("NetworkProblem");
  auto& ok = w.add<PressOkNetworkProblemButton>(w.object("OkAnywhere"));
  ok.networkProblemMenu = &notice;
  w.step(3);
  EXPECT_TRUE(notice.activeSelf());
  w.tap(0, {1200, 700});
  // Checked without a further step, so the notice must go within the tap itself.
  EXPECT_FALSE(notice.activeSelf());
}

}  // namespace
}  // namespace hm
