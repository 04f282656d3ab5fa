#pragma once
// What the ghost's short appearances share: the player test of their volumes, clips
// started from the beginning on a figure, and clean-up that lets a figure already
// gone (removed by an earlier pass of the same scare) stay gone without complaint.
// A reference never set is still a scene error and fails loudly.
#include <string_view>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "shell/vocabulary.h"

namespace hm::cameo {

inline bool isPlayer(const Collider& other) { return other.object().compareTag(vocab::tag::player); }

// Set in the scene once, but its object has been destroyed since.
inline bool gone(const RefBase& r) { return r.raw() != nullptr && !r.live(); }

// The figure's animation player, or null when the figure is gone. A figure without
// an animation player is a scene error.
Animation* figure(const Component& asker, const Ref<SceneObject>& holder, const char* field);

// Plays `clip` (the default clip when empty) on `anim` from its start, also when it
// is playing already: a second pass of a scare starts it over.
void playFromStart(Animation& anim, std::string_view clip = {});

// Destroys / shows / hides the object unless it is gone already.
void destroyIfThere(const Component& asker, const Ref<SceneObject>& o);
void showIfThere(const Ref<SceneObject>& o, bool on);

// A one-shot of `clip` at the asker's own position.
void soundHere(const Component& asker, const Ref<AudioClip>& clip);

}  // namespace hm::cameo
