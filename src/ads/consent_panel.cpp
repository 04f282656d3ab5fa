/*
 * Swaps the consent panel and the menu buttons, showing one and hiding the other. CheckingGDPR
 * chooses the side at start from a stored mark and, on an answer, passes the choice to the
 * advertising agent and returns to the buttons; clickPrivacyOption brings the panel back.
 */
#include "ads/consent_panel.h"

#include "audio/effect_banks.h"
#include "platform/ads/advertising_agent.h"
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void CheckingGDPR::start() {
  const bool answered = prefs().getInt(vocab::key::consent) != 0;
  GDPRmenu->setActive(!answered);
  menuButtons->setActive(answered);
}

void CheckingGDPR::answer(bool consent) {
  advertising(engine()).setConsent(consent);
  GDPRmenu->setActive(false);
  menuButtons->setActive(true);
  // Accept and reject both store 1: the mark says that an answer was given, not which one.
  prefs().setInt(vocab::key::consent, 1);
}

void CheckingGDPR::describe(Describe<CheckingGDPR>& d) {
  d.field("GDPRmenu", &CheckingGDPR::GDPRmenu)
      .field("menuButtons", &CheckingGDPR::menuButtons)
      .op("AcceptGdprButton", &CheckingGDPR::AcceptGdprButton)
      .op("RejectGdprButton", &CheckingGDPR::RejectGdprButton);
}

void clickPrivacyOption::openGDPRMenu() {
  componentOn<soundEffectsMenu>(ljudHolder, *this, "ljudHolder").buttonClick();
  // The stored mark is left alone, so leaving without a new answer still gives the buttons at the
  // next start.
  GDPRmenu->setActive(true);
  menuButtons->setActive(false);
}

void clickPrivacyOption::describe(Describe<clickPrivacyOption>& d) {
  d.field("GDPRmenu", &clickPrivacyOption::GDPRmenu)
      .field("menuButtons", &clickPrivacyOption::menuButtons)
      .field("ljudHolder", &clickPrivacyOption::ljudHolder)
      .op("openGDPRMenu", &clickPrivacyOption::openGDPRMenu);
}

HM_COMPONENT(CheckingGDPR);
HM_COMPONENT(clickPrivacyOption);

}  // namespace hm
