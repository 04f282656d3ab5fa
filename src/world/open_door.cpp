#include "world/open_door.h"

#include <string_view>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/counters.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm {

namespace {
namespace t = worldtag;

enum class Action { Swing, LockedDoor, SteelDoorLocked, SteelDoor, BenchLock };

struct TapRow {
  const char* tag;
  Action action;
  const char* clip;             // played on the tapped object
  Ref<AudioClip> OpenDoor::*sound;  // the locked door picks its own two
};

// Compared in this order; the first row whose tag matches acts.
const TapRow kTapRows[] = {
    {t::doorClosed, Action::Swing, "schoolDoor", &OpenDoor::schoolDoorOpen},
    {t::doorLocked, Action::LockedDoor, "schoolDoor", nullptr},
    {t::doorOpen, Action::Swing, "schoolDoorClose", &OpenDoor::schoolDoorClose},
    {t::steelDoorLocked, Action::SteelDoorLocked, nullptr, &OpenDoor::steelDoorLocked},
    {t::steelDoor, Action::SteelDoor, "openSteelDoor", &OpenDoor::steelDoorOpen},
    {t::benchLock, Action::BenchLock, "OpenBenchLock", &OpenDoor::benchLockOpen},
    {t::lodaClosed, Action::Swing, "LodaNyOpen", &OpenDoor::lodaOpen},
    {t::lodaOpen, Action::Swing, "LodaNyClose", &OpenDoor::lodaClose},
    {t::deskDoorHClosed, Action::Swing, "DeskDoorOpenH", &OpenDoor::deskDoorOpen},
    {t::deskDoorHOpen, Action::Swing, "DeskDoorCloseH", &OpenDoor::deskDoorClose},
    {t::deskDoorVClosed, Action::Swing, "DeskDoorOpenV", &OpenDoor::deskDoorOpen},
    {t::deskDoorVOpen, Action::Swing, "DeskDoorCloseV", &OpenDoor::deskDoorClose},
    {t::hurtsLodaClosed, Action::Swing, "HurtsLodaOpen", &OpenDoor::hurtsLodaOpen},
    {t::hurtsLodaOpen, Action::Swing, "HurtsLodaClose", &OpenDoor::hurtsLodaClose},
    {t::hurtsLodaBigClosed, Action::Swing, "HurtsBigLodaOpen", &OpenDoor::hurtsLodaOpen},
    {t::hurtsLodaBigOpen, Action::Swing, "HurtsBigLodaClose", &OpenDoor::hurtsLodaClose},
    {t::medicinDoorHClosed, Action::Swing, "MedicinDoorOpenH", &OpenDoor::medicinDoorOpen},
    {t::medicinDoorHOpen, Action::Swing, "MedicinDoorCloseH", &OpenDoor::medicinDoorClose},
    {t::medicinDoorVClosed, Action::Swing, "MedicinDoorOpenV", &OpenDoor::medicinDoorOpen},
    {t::medicinDoorVOpen, Action::Swing, "MedicinDoorCloseV", &OpenDoor::medicinDoorClose},
    {t::kitchenDoorClosed, Action::Swing, "KitchenDoorOpen", &OpenDoor::kitchenDoorOpen},
    {t::kitchenDoorOpen, Action::Swing, "KitchenDoorClose", &OpenDoor::kitchenDoorClose},
};

void playOn(SceneObject& hit, const Component& asker, const char* clip) {
  componentOn<Animation>(hit, asker, "tapped object").play(clip);
}
}  // namespace

const char* tapClip(std::string_view tag) {
  for (const TapRow& row : kTapRows)
    if (tag == row.tag) return row.clip;
  return nullptr;
}

void OpenDoor::start() { layerMask = layerMask.inverted(); }

void OpenDoor::update() {
  castTaps(*this, kTapLength, layerMask, [this](SceneObject& hit) { tapped(hit); });
}

void OpenDoor::sound(const Ref<AudioClip>& clip) { playClipAtPoint(engine(), &*clip, object().position()); }

void OpenDoor::tapped(SceneObject& hit) {
  const std::string_view tag = hit.tag();
  for (const TapRow& row : kTapRows) {
    if (tag != row.tag) continue;
    switch (row.action) {
      case Action::Swing:
        playOn(hit, *this, row.clip);
        sound(this->*row.sound);
        break;
      case Action::LockedDoor: {
        CountKeys& keys = componentOn<CountKeys>(keyCounter, *this, "keyCounter");
        if (keys.keys >= 1) {
          keys.countDownkeys();
          playOn(hit, *this, row.clip);
          sound(schoolDoorUnlocked);
          oneKeyUsedSkylt->setActive(true);
        } else {
          sound(schoolDoorLocked);
          doorLockedSkylt->setActive(true);
        }
        break;
      }
      case Action::SteelDoorLocked:
        sound(this->*row.sound);
        doorLockedSkylt->setActive(true);
        break;
      case Action::SteelDoor:
        playOn(hit, *this, row.clip);
        hit.setTag(vocab::tag::untagged);  // open for good
        sound(this->*row.sound);
        break;
      case Action::BenchLock:
        teddySparkle->setActive(true);
        playOn(hit, *this, row.clip);
        hit.setTag(vocab::tag::untagged);  // opens once
        sound(this->*row.sound);
        break;
    }
    return;
  }
}

void OpenDoor::describe(Describe<OpenDoor>& d) {
  d.field("layerMask", &OpenDoor::layerMask);
  d.field("schoolDoorOpen", &OpenDoor::schoolDoorOpen).field("schoolDoorClose", &OpenDoor::schoolDoorClose);
  d.field("schoolDoorLocked", &OpenDoor::schoolDoorLocked).field("schoolDoorUnlocked", &OpenDoor::schoolDoorUnlocked);
  d.field("steelDoorOpen", &OpenDoor::steelDoorOpen).field("steelDoorLocked", &OpenDoor::steelDoorLocked);
  d.field("benchLockOpen", &OpenDoor::benchLockOpen);
  d.field("lodaOpen", &OpenDoor::lodaOpen).field("lodaClose", &OpenDoor::lodaClose);
  d.field("deskDoorOpen", &OpenDoor::deskDoorOpen).field("deskDoorClose", &OpenDoor::deskDoorClose);
  d.field("hurtsLodaOpen", &OpenDoor::hurtsLodaOpen).field("hurtsLodaClose", &OpenDoor::hurtsLodaClose);
  d.field("medicinDoorOpen", &OpenDoor::medicinDoorOpen).field("medicinDoorClose", &OpenDoor::medicinDoorClose);
  d.field("kitchenDoorOpen", &OpenDoor::kitchenDoorOpen).field("kitchenDoorClose", &OpenDoor::kitchenDoorClose);
  d.field("keyCounter", &OpenDoor::keyCounter).field("oneKeyUsedSkylt", &OpenDoor::oneKeyUsedSkylt);
  d.field("doorLockedSkylt", &OpenDoor::doorLockedSkylt).field("teddySparkle", &OpenDoor::teddySparkle);
}

HM_COMPONENT(OpenDoor);

}  // namespace hm
