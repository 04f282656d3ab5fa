#include "world/open_door.h"

#include <optional>
#include <string_view>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/counters.h"
#include "world/door_family.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm {

namespace {
namespace t = worldtag;

enum class Action { Swing, LockedDoor, SteelDoorLocked, SteelDoor, BenchLock };

// What a tap on one tag does.
struct Tap {
  Action action;
  const char* clip;                 // played on the tapped object
  Ref<AudioClip> OpenDoor::*sound;  // the locked door picks its own two
};

// The door kinds that taps open and close, with their sounds; the clips come from the
// door table. The big pedestal drawer shares the small one's sounds, the H and V
// doors of the desk and of the medicine cabinet share theirs.
struct SwingSounds {
  DoorKind kind;
  Ref<AudioClip> OpenDoor::*open;
  Ref<AudioClip> OpenDoor::*close;
};

const SwingSounds kSwingSounds[] = {
    {DoorKind::SchoolDoor, &OpenDoor::schoolDoorOpen, &OpenDoor::schoolDoorClose},
    {DoorKind::Lodor, &OpenDoor::lodaOpen, &OpenDoor::lodaClose},
    {DoorKind::DeskDoorH, &OpenDoor::deskDoorOpen, &OpenDoor::deskDoorClose},
    {DoorKind::DeskDoorV, &OpenDoor::deskDoorOpen, &OpenDoor::deskDoorClose},
    {DoorKind::HurtsLodor, &OpenDoor::hurtsLodaOpen, &OpenDoor::hurtsLodaClose},
    {DoorKind::BigHurtsLodor, &OpenDoor::hurtsLodaOpen, &OpenDoor::hurtsLodaClose},
    {DoorKind::MedicinDoorH, &OpenDoor::medicinDoorOpen, &OpenDoor::medicinDoorClose},
    {DoorKind::MedicinDoorV, &OpenDoor::medicinDoorOpen, &OpenDoor::medicinDoorClose},
    {DoorKind::KitchenDoor, &OpenDoor::kitchenDoorOpen, &OpenDoor::kitchenDoorClose},
};

// The locks that are no door of the door table.
struct LockRow {
  const char* tag;
  Tap tap;
};

const LockRow kLockRows[] = {
    {t::steelDoorLocked, {Action::SteelDoorLocked, nullptr, &OpenDoor::steelDoorLocked}},
    {t::steelDoor, {Action::SteelDoor, "openSteelDoor", &OpenDoor::steelDoorOpen}},
    {t::benchLock, {Action::BenchLock, "OpenBenchLock", &OpenDoor::benchLockOpen}},
};

const SwingSounds* swingSounds(DoorKind kind) {
  for (const SwingSounds& s : kSwingSounds)
    if (s.kind == kind) return &s;
  return nullptr;
}

// A closed door opens with its open clip (a locked one too, once a key is spent), an
// open one closes; busy doors and other tags have no tap.
std::optional<Tap> tapOn(std::string_view tag) {
  const std::optional<DoorTag> door = doorTagOf(tag);
  if (const SwingSounds* s = door && door->row ? swingSounds(door->row->kind) : nullptr) {
    const DoorRow& row = *door->row;
    switch (door->state) {
      case DoorState::Closed: return Tap{Action::Swing, row.openClip, s->open};
      case DoorState::Open: return Tap{Action::Swing, row.closeClip, s->close};
      case DoorState::Locked: return Tap{Action::LockedDoor, row.openClip, nullptr};
      case DoorState::Busy: break;
    }
  }
  for (const LockRow& lock : kLockRows)
    if (tag == lock.tag) return lock.tap;
  return std::nullopt;
}

void playOn(SceneObject& hit, const Component& asker, const char* clip) {
  componentOn<Animation>(hit, asker, "tapped object").play(clip);
}
}  // namespace

bool tapMoves(DoorKind kind) { return swingSounds(kind) != nullptr; }

bool isTapTag(std::string_view tag) { return tapOn(tag).has_value(); }

const char* tapClip(std::string_view tag) {
  const std::optional<Tap> tap = tapOn(tag);
  return tap ? tap->clip : nullptr;
}

void OpenDoor::start() { layerMask = layerMask.inverted(); }

void OpenDoor::update() {
  castTaps(*this, kTapLength, layerMask, [this](SceneObject& hit) { tapped(hit); });
}

void OpenDoor::sound(const Ref<AudioClip>& clip) { playClipAtPoint(engine(), &*clip, object().position()); }

void OpenDoor::tapped(SceneObject& hit) {
  const std::optional<Tap> tap = tapOn(hit.tag());
  if (!tap) return;
  switch (tap->action) {
    case Action::Swing:
      playOn(hit, *this, tap->clip);
      sound(this->*tap->sound);
      break;
    case Action::LockedDoor: {
      CountKeys& keys = componentOn<CountKeys>(keyCounter, *this, "keyCounter");
      if (keys.keys >= 1) {
        keys.countDownkeys();
        playOn(hit, *this, tap->clip);
        sound(schoolDoorUnlocked);
        oneKeyUsedSkylt->setActive(true);
      } else {
        sound(schoolDoorLocked);
        doorLockedSkylt->setActive(true);
      }
      break;
    }
    case Action::SteelDoorLocked:
      sound(this->*tap->sound);
      doorLockedSkylt->setActive(true);
      break;
    case Action::SteelDoor:
      playOn(hit, *this, tap->clip);
      hit.setTag(vocab::tag::untagged);  // open for good
      sound(this->*tap->sound);
      break;
    case Action::BenchLock:
      teddySparkle->setActive(true);
      playOn(hit, *this, tap->clip);
      hit.setTag(vocab::tag::untagged);  // opens once
      sound(this->*tap->sound);
      break;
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
  d.field("doorLockedSkylt", &OpenDoor::doorLockedSkylt);
  d.field("teddySparkle", &OpenDoor::teddySparkle).neededWithTag(t::benchLock);  // only the bench lock shows it
}

HM_COMPONENT(OpenDoor);

}  // namespace hm
