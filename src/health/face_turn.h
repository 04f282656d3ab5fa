#pragma once
// The face-the-ghost turn both health components share: the player and his head
// turn a step towards a point, aimed from the centre of the screen on the main
// camera's near plane, by a spherical blend of frame time x `rate`.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// Fails with a scene error naming `asker` when the scene has no main camera.
void turnToFace(const Component& asker, SceneObject& body, SceneObject& head, Vec3 point, float rate);

}  // namespace hm
