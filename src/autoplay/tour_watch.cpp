/*
 * Works out what a trigger volume changed, by comparing the scene just before an entry with the
 * scene after it. A reach collects, once, the objects and sound clips that the volume's components
 * refer to, and objects one reference further on. Taking the state copies those objects into a
 * snapshot and notes the frame, time and highest object id; each later comparison reads the live
 * scene against that same snapshot and adds what differs to a growing list of effects. A
 * comparison therefore means something only after a state was taken, and taking a new one moves
 * the baseline.
 */
#include "autoplay/tour_watch.h"

#include <algorithm>
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/base/asset.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "shell/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace hm::autoplay {

namespace {

// Calls `visit` with every live reference target of a field (a list's items too).
template <class Visit>
void eachTarget(const FieldType& type, void* at, Visit&& visit) {
  // Recurses, so lists of lists are followed down to their single references.
  if (type.kind == FieldKind::List) {
    if (!type.element || !type.listSize) return;
    for (std::size_t i = 0, n = type.listSize(at); i < n; ++i) eachTarget(*type.element, type.listAt(at, i), visit);
    return;
  }
  if (type.kind != FieldKind::ObjectRef && type.kind != FieldKind::ComponentRef && type.kind != FieldKind::AssetRef) return;
  const RefBase& ref = *static_cast<const RefBase*>(at);
  if (ref.live()) visit(type, ref.raw());
}

// A clip's name without a number at its end: "StepWood7" and "StepWood2" are one
// sound that a source picks among.
std::string_view stem(std::string_view clip) {
  while (!clip.empty() && clip.back() >= '0' && clip.back() <= '9') clip.remove_suffix(1);
  // A name made of digits alone comes out empty, so all such names share one stem.
  return clip;
}

// The slash test keeps siblings apart: "Room/Bed" holds "Room/Bed/Lamp" but not "Room/Bedside".
bool isUnder(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The objects a component names in its reference fields (and, into `clips`, the
// sound clips).
template <class AddObject>
void namedBy(const Component& c, AddObject&& addObject, std::set<std::string>* clips) {
  for (const FieldInfo& f : c.type().fields) {
    if (!isReferenceField(f)) continue;
    eachTarget(*f.type, f.address(const_cast<Component&>(c)), [&](const FieldType& t, void* raw) {
      if (t.kind == FieldKind::ObjectRef) addObject(static_cast<const SceneObject*>(raw));
      else if (t.kind == FieldKind::ComponentRef) addObject(&static_cast<const Component*>(raw)->object());
      else if (clips && t.assetKind && std::string_view(t.assetKind) == AudioClip::kAssetKind)
        clips->insert(static_cast<const Asset*>(raw)->name());
    });
  }
}

bool engineOwn(const Component& c) { return dynamic_cast<const Collider*>(&c) != nullptr; }

}  // namespace

// The object itself is tested first, then each parent up to the root, so a still child of a moving
// body counts as moving.
bool onSomethingMoving(const SceneObject& o) {
  for (const SceneObject* at = &o; at; at = at->parent())
    if (at->compareTag(vocab::tag::player) || at->getComponent<Rigidbody>() || at->getComponent<CharacterController>() ||
        at->getComponent<NavMeshAgent>())
      return true;
  return false;
}

// The volume goes in first and keeps index 0, which lets the second step start at 1.
VolumeReach::VolumeReach(const SceneObject& volume) : volume_(&volume), volumeLife_(volume.lifeRef()) {
  named_.push_back(&volume);
  auto addObject = [&](const SceneObject* o) {
    if (!o || std::find(named_.begin(), named_.end(), o) != named_.end()) return;
    named_.push_back(o);
  };
  for (const auto& c : volume.components())
    if (!c->destroyed() && !engineOwn(*c)) namedBy(*c, addObject, &clips_);
  // One step further, from the holders that stand still.
  const std::size_t first = named_.size();
  // The bound was fixed before the loop, so objects appended here are not expanded in turn.
  // Indexing is needed because appending can reallocate the vector. Clips named by these holders
  // are not collected.
  for (std::size_t i = 1; i < first; ++i) {
    const SceneObject* holder = named_[i];
    if (onSomethingMoving(*holder)) continue;
    for (const auto& c : holder->components())
      if (!c->destroyed() && !engineOwn(*c)) namedBy(*c, addObject, nullptr);
  }
  // Filled last so that each life reference has the same index as its object.
  for (const SceneObject* o : named_) namedLife_.push_back(o->lifeRef());
}

ObjectState VolumeReach::stateOf(const SceneObject& o) const {
  ObjectState s;
  s.object = &o;
  s.life = o.lifeRef();
  s.id = o.id();
  s.name = o.name();
  s.path = o.path();
  // The object's own switch, not the hierarchy's: hiding a parent does not report every child as
  // hidden.
  s.active = o.activeSelf();
  s.tag = o.tag();
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    s.enabled.emplace_back(c.get(), c->enabled());
    if (auto* a = dynamic_cast<Animation*>(c.get()))
      for (AnimationState* st : a->states())
        if (st->playing()) s.playing.push_back(st->name());
    if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) s.textures.push_back(r->mainTexture.raw());
  }
  return s;
}

void VolumeReach::take(const Engine& engine) {
  const double now = engine.time().time();
  std::erase_if(seenPlaying_, [&](const Seen& s) { return now - s.time > kRecentSeconds; });
  before_.clear();
  for (std::size_t i = 0; i < named_.size(); ++i) {
    // The life reference is asked first, as the raw pointer may no longer be usable. Objects gone
    // by now stay out of the snapshot and so are never reported as destroyed.
    if (!namedLife_[i].alive() || named_[i]->destroyed()) continue;
    before_.push_back(stateOf(*named_[i]));
    // Kept across calls, so a clip that pauses at the moment of the last snapshot is still known
    // from an earlier one.
    for (const std::string& clip : before_.back().playing) seenPlaying_.push_back({before_.back().id, clip, now});
  }
  beforeFrame_ = engine.time().frameCount();
  beforeTime_ = now;
  highestId_ = 0;
  // The comparison takes a higher id than this for an object created since.
  for (const auto& o : engine.objects()) highestId_ = std::max(highestId_, o->id());
}

// The same difference is found again on each frame of a watch, so a text is kept once, in the
// order first seen.
void VolumeReach::add(std::string effect) {
  if (std::find(effects_.begin(), effects_.end(), effect) == effects_.end()) effects_.push_back(std::move(effect));
}

void VolumeReach::compare(const Engine& engine) {
  for (const ObjectState& was : before_) {
    const bool self = was.object == volume_;
    if (!was.life.alive() || was.object->destroyed()) {
      // The volume's own going is held apart from the effects, so it alone does not count as
      // having changed something.
      if (self) removedSelf_ = true;
      else add("destroyed " + was.name);
      continue;
    }
    const ObjectState now = stateOf(*was.object);
    if (now.active != was.active) {
      if (self) removedSelf_ = removedSelf_ || !now.active;
      else add((now.active ? "shown " : "hidden ") + was.name);
    }
    if (now.tag != was.tag) add("tag " + was.name + "=" + now.tag);
    for (const std::string& clip : now.playing) {
      if (std::find(was.playing.begin(), was.playing.end(), clip) != was.playing.end()) continue;
      // An animation that comes and goes by itself is not the volume's doing: a clip seen on this
      // object shortly before the last snapshot is passed over.
      const bool recent = std::any_of(seenPlaying_.begin(), seenPlaying_.end(),
                                      [&](const Seen& s) { return s.id == was.id && s.clip == clip; });
      if (!recent) add("clip " + clip + " on " + was.name);
    }
    for (const auto& entry : now.enabled) {
      // Named, not a structured binding: the browser build's compiler cannot capture one.
      const auto& component = entry.first;
      const bool on = entry.second;
      // Matched by address, so a component added since the snapshot has no old entry and is
      // skipped.
      auto old = std::find_if(was.enabled.begin(), was.enabled.end(), [&](const auto& e) { return e.first == component; });
      if (old != was.enabled.end() && old->second != on)
        add((on ? "enabled " : "disabled ") + component->typeName() + " on " + was.name);
    }
    // Textures are compared by position; with a renderer added or removed the positions no longer
    // correspond, so differing counts are left alone.
    if (now.textures != was.textures && now.textures.size() == was.textures.size()) add("texture on " + was.name);
  }
  // Sounds started since the state was taken, on the objects reached or with the
  // volume's own clips, that were not already repeating before it.
  if (const AudioModule* audio = engine.module<AudioModule>()) {
    const auto& started = audio->startedSounds();
    // A sound at a point has a temporary object of its own each time: never repeating.
    auto repeating = [&](const StartedSound& s) {
      return s.kind != StartedSound::Kind::AtPoint &&
             std::any_of(started.begin(), started.end(), [&](const StartedSound& e) {
               // With the state taken at frame 600, "StepWood2" started at 598 makes "StepWood7"
               // at 610 on the same object a repeat, if 598 is recent enough.
               return e.frame <= beforeFrame_ && e.time >= beforeTime_ - kRecentSeconds && e.object == s.object &&
                      stem(e.clip) == stem(s.clip);
             });
    };
    for (const StartedSound& s : started) {
      // A sound started in the snapshot's own frame counts as before it.
      if (s.frame <= beforeFrame_) continue;
      // The volume's clips count wherever they play, by exact name; other sounds must come from a
      // snapshot object or something below it, by the path it had then.
      const bool reached = clips_.count(s.clip) > 0 || std::any_of(before_.begin(), before_.end(), [&](const ObjectState& o) {
                             return isUnder(s.object, o.path);
                           });
      if (reached && !repeating(s)) add("sound " + s.clip);
    }
  }
  // New copies of the objects it names (a spawned ghost).
  for (const auto& o : engine.objects()) {
    // Objects with a parent are skipped, so a spawned group is reported by its root alone.
    if (o->id() <= highestId_ || o->destroyed() || o->parent()) continue;
    // A copy is known by its name beginning with the original's, as "Ghost(Clone)" does with
    // "Ghost". The first match ends the search.
    for (const ObjectState& was : before_)
      if (was.object != volume_ && o->name().rfind(was.name, 0) == 0) {
        add("created " + o->name());
        break;
      }
  }
}

}  // namespace hm::autoplay
