#pragma once
// Draws a skinned mesh: each vertex follows up to four joints, scene objects whose
// poses the animation player (or any code) sets. The mesh's vertex joint i is
// `joints[i]`; a model instance fills the list with its skin's node objects.
//
// Headless runs only move the joints; the GPU deforms the mesh when it is drawn,
// from jointMatrices(). The renderer's own object does not move the mesh (as in
// glTF): the joints place it.
#include <string>
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/render/mesh_renderer.h"

namespace hm {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  std::vector<Ref<SceneObject>> joints;

  // Per joint, its world matrix times its inverse bind pose: the matrix that takes
  // a vertex of the mesh where that joint puts it. False when problem() is not empty.
  bool jointMatrices(std::vector<glm::mat4>& out) const;
  // Why the mesh cannot be skinned ("" when it can): no skinned mesh, more joints
  // than the shader takes, or joints missing.
  std::string problem() const;
  // The box around every joint's copy of the mesh's bind-pose box: the skinned
  // mesh lies inside it whatever the weights.
  void worldBounds(Vec3& lo, Vec3& hi) const override;

  static void describe(Describe<SkinnedMeshRenderer>& d);

 private:
  mutable std::vector<int> parentJoint_;    // per joint, the joint that is its parent, or -1
  mutable std::vector<glm::mat4> worlds_;   // scratch: joint world matrices
  mutable std::vector<glm::mat4> scratch_;  // scratch: joint matrices for the bounds
};

}  // namespace hm
