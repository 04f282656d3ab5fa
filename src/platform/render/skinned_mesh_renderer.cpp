/*
 * Computes the matrices that pose a skinned mesh and the world box that follows from them.
 * worldBounds builds on jointMatrices and falls back to the unskinned box when that fails or
 * yields nothing. Both are const but write the mutable vectors, so calls on one renderer must not
 * overlap between threads.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/base/text.h"
#include "platform/core/scene_object.h"
#include "platform/render/model.h"

namespace hm {

HM_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::describe(Describe<SkinnedMeshRenderer>& d) {
  d.inherit<MeshRenderer>().field("joints", &SkinnedMeshRenderer::joints);
}

// These tests match the ones that make jointMatrices return false, so a change to one belongs in
// the other.
std::string SkinnedMeshRenderer::problem() const {
  const Mesh* m = mesh.get();
  if (!m || !m->skinned()) return "its mesh is not a skinned mesh";
  if (m->bindPoses.size() > static_cast<std::size_t>(Model::kMaxJoints))
    return cat("its mesh has ", m->bindPoses.size(), " joints; at most ", Model::kMaxJoints, " are drawn");
  if (joints.size() != m->bindPoses.size())
    return cat("it has ", joints.size(), " joints for a mesh bound to ", m->bindPoses.size());
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (!joints[i].live()) return cat("joint ", static_cast<int>(i), " is missing");
  return {};
}

bool SkinnedMeshRenderer::jointMatrices(std::vector<glm::mat4>& out) const {
  const Mesh* m = mesh.get();
  if (!m || !m->skinned() || joints.size() != m->bindPoses.size() ||
      joints.size() > static_cast<std::size_t>(Model::kMaxJoints))
    return false;
  const std::size_t n = joints.size();
  out.resize(n);
  worlds_.resize(n);
  // -2 marks a parent not looked up yet, -1 one that is not an earlier joint. Entries from former
  // calls are kept and checked again below.
  parentJoint_.resize(n, -2);
  for (std::size_t i = 0; i < n; ++i) {
    const SceneObject* j = joints[i].get();
    if (!j) return false;
    // Skins list parents before children: a joint whose parent is an earlier joint
    // builds on that joint's matrix instead of walking up to the root again.
    int& p = parentJoint_[i];
    const SceneObject* parent = j->parent();
    // Joints can be reparented between calls, so a remembered parent is used only while it still
    // matches.
    if (p == -2 || (p >= 0 && joints[static_cast<std::size_t>(p)].get() != parent) || (p == -1 && parent)) {
      p = -1;
      // Only joints before i qualify, as their worlds_ entries are already computed in this call;
      // a later one would still hold old data.
      for (std::size_t k = 0; k < i && parent; ++k)
        if (joints[k].get() == parent) p = static_cast<int>(k);
    }
    if (p >= 0) {
      const glm::mat4 local = glm::translate(glm::mat4(1.0f), j->localPosition()) * glm::mat4_cast(j->localRotation()) *
                              glm::scale(glm::mat4(1.0f), j->localScale());
      // In a chain of three joints only the first calls localToWorld; the others each cost one
      // local matrix and one product.
      worlds_[i] = worlds_[static_cast<std::size_t>(p)] * local;
    } else {
      worlds_[i] = j->localToWorld();
    }
    out[i] = worlds_[i] * m->bindPoses[i];
  }
  return true;
}

void SkinnedMeshRenderer::worldBounds(Vec3& lo, Vec3& hi) const {
  std::vector<glm::mat4>& matrices = scratch_;
  const Mesh* m = mesh.get();
  if (!m || !jointMatrices(matrices) || matrices.empty()) {
    MeshRenderer::worldBounds(lo, hi);
    return;
  }
  const Vec3 a = m->boundsMin(), b = m->boundsMax();
  // The flag spans both loops. Resetting it for each joint would leave only the last joint's box.
  bool first = true;
  for (const glm::mat4& j : matrices)
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
      const Vec3 w = Vec3(j * glm::vec4(corner, 1.0f));
      lo = first ? w : glm::min(lo, w);
      hi = first ? w : glm::max(hi, w);
      first = false;
    }
}

}  // namespace hm
