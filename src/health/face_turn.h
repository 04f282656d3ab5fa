#pragma once
// The face-the-ghost turn both health components share: the player and his head
// turn a step towards a point, aimed from the centre of the screen on the main
// camera's near plane, by a spherical blend of frame time x `rate`; and the
// freeze flag each turn raises for a while.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// Fails with a scene error naming `asker` when the scene has no main camera.
void turnToFace(const Component& asker, SceneObject& body, SceneObject& head, Vec3 point, float rate);

// After each turn: 0.5 s later `flag` is raised for 2 s. The flag must live as long
// as the component that starts the sequence (one of its own fields).
Sequence raiseFreezeFlag(bool& flag);

}  // namespace hm
