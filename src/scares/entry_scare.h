#pragma once
// What the house's scare props share (the computer screen, the face overlay, the
// painting, screams and creaks, spiders, cockroaches, the hanging girl, the baby's
// bed, the school photo, the head on the floor):
//
// - EntryScare: a prop on a trigger volume that reacts when a collider whose object
//   carries its tag enters ("Player" for all but the hanging girl's). Any other entry
//   does nothing. A member's reaction runs at once, or starts a timed sequence of its
//   own for every counting entry.
// - The props' steps: show, hide and destroy a referenced object, play a clip on a
//   figure, a one-shot at the prop's own position (the ghost cameos' kit). Something
//   already destroyed (by an earlier pass, or by another scare) is passed over in
//   silence: a second destroy, a clip on a figure that is gone. A reference never set
//   is a scene error: the step that meets it is abandoned, the game goes on, and a
//   self-destroying prop whose reaction failed before its last step stays armed.
#include "enemies/cameo_kit.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "shell/vocabulary.h"

namespace hm {

class EntryScare : public Component {
 public:
  void onTriggerEnter(Collider& other) final;
  // The tag of the objects whose entry counts.
  const char* entryTag() const { return tag_; }

 protected:
  explicit EntryScare(const char* tag = vocab::tag::player) : tag_(tag) {}
  virtual void entered() = 0;

 private:
  const char* tag_;
};

namespace props {

using cameo::destroyIfThere;
using cameo::soundHere;

inline void show(const Ref<SceneObject>& o) { cameo::showIfThere(o, true); }
inline void hide(const Ref<SceneObject>& o) { cameo::showIfThere(o, false); }

// Plays `clip` from its start on the figure `holder` names; nothing when the figure
// is gone. A figure without an animation player is a scene error.
void play(const Component& asker, const Ref<SceneObject>& holder, const char* field, const char* clip);

// The prop's own object, with everything on it, at the end of the frame.
void destroySelf(const Component& self);

}  // namespace props

}  // namespace hm
