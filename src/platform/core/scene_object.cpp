/*
 * Implements the scene tree: poses, parenting, activation and component lookup. Only the local
 * pose is stored; world values are worked out through the parent chain on each call, and world
 * setters convert into the parent's space before using the local setters, which raise the move
 * version. Activity flows down the tree through refreshActive, which tells the engine which
 * components wake or sleep, but only once the object is placed.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)) {}

// References that share this token then report the object as gone instead of reading freed memory.
SceneObject::~SceneObject() { life_.kill(); }

void SceneObject::setLayer(int layer) {
  // LayerMask::of shifts by the layer without checking it, so the range has to be kept here.
  if (layer < 0 || layer >= kLayerCount) {
    engine_->log().warning(cat("layer ", layer, " of \"", path(), "\" is outside 0..31; kept ", layer_));
    return;
  }
  layer_ = layer;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Before placement only the flag changes and no component is woken.
  if (placed_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Brings activeInHierarchy up to date for this subtree, waking or sleeping components.
void SceneObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  if (now == activeInHierarchy_) {
    // Children may still differ when only they changed; nothing to do otherwise.
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    // Components wake before those of child objects, and sleep after them. Looping by index stays
    // valid if a call appends to the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) engine_->activateComponent(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(true);
  } else {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(false);
    for (std::size_t i = 0; i < components_.size(); ++i) engine_->onComponentDeactivated(*components_[i]);
  }
}

void SceneObject::markMoved() { ++moveVersion_; }

std::uint64_t SceneObject::transformVersion() const {
  std::uint64_t v = 0;
  // Mixes the versions of the whole chain, so an ancestor's move changes the result too. With
  // version 3 here and 2 on a root parent: 0 + 3 + 1 = 4, then 4 * 1000003 + 2 + 1 = 4000015.
  // Compare results for equality only, as the sum may wrap.
  for (const SceneObject* o = this; o; o = o->parent_) v = v * 1000003u + o->moveVersion_ + 1;
  return v;
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markMoved();
}
void SceneObject::setLocalRotation(Quat r) {
  // Most callers pass unit rotations already; only renormalise ones that drifted.
  const float n = glm::dot(r, r);
  localRotation_ = (n > 0.99999f && n < 1.00001f) ? r : glm::normalize(r);
  markMoved();
}
void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markMoved();
}
Vec3 SceneObject::localEulerAngles() const { return toEuler(localRotation_); }
void SceneObject::setLocalEulerAngles(Vec3 d) { setLocalRotation(fromEuler(d)); }

Vec3 SceneObject::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}
Quat SceneObject::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
Vec3 SceneObject::eulerAngles() const { return toEuler(rotation()); }
Vec3 SceneObject::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is not exact under a rotated, unevenly
  // scaled parent.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void SceneObject::setRotation(Quat r) {
  setLocalRotation(parent_ ? inverse(parent_->rotation()) * r : r);
}
void SceneObject::setEulerAngles(Vec3 d) { setRotation(fromEuler(d)); }
void SceneObject::setPositionAndRotation(Vec3 p, Quat r) {
  setPosition(p);
  setRotation(r);
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  // Scale, then rotation, then translation: unrotated at x = 5 with scale 2, local x = 1 gives 7.
  // inverseTransformPoint undoes these in reverse: (7 - 5) / 2 = 1.
  Vec3 p = localPosition_ + hm::rotate(localRotation_, local * localScale_);
  return parent_ ? parent_->transformPoint(p) : p;
}

namespace {
// An axis with zero scale yields 0 rather than infinity or NaN.
Vec3 safeDivide(Vec3 v, Vec3 s) {
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  // Ancestors are undone first, from the root down, before this object's own pose.
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  return safeDivide(hm::rotate(inverse(localRotation_), p - localPosition_), localScale_);
}
Vec3 SceneObject::transformDirection(Vec3 local) const { return hm::rotate(rotation(), local); }
Vec3 SceneObject::inverseTransformDirection(Vec3 world) const { return hm::rotate(inverse(rotation()), world); }
// Applies scale and rotation but no translation, whereas transformDirection only rotates.
Vec3 SceneObject::transformVector(Vec3 local) const {
  Vec3 v = hm::rotate(localRotation_, local * localScale_);
  return parent_ ? parent_->transformVector(v) : v;
}

glm::mat4 SceneObject::localToWorld() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * m : m;
}
glm::mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

void SceneObject::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void SceneObject::rotate(Vec3 euler, Space space) {
  Quat q = fromEuler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void SceneObject::rotateAround(Vec3 point, Vec3 ax, float degrees) {
  Quat q = angleAxis(degrees, ax);
  // Swings the offset from the pivot: 180 degrees about y, with the pivot at x = 1, takes x = 3 to
  // x = -1.
  setPosition(point + hm::rotate(q, position() - point));
  setRotation(q * rotation());
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (sqrLength(d) < 1e-12f) return;
  setRotation(lookRotation(d, worldUp));
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
  // would make every walk up the chain endless.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      engine_->log().warning(cat("cannot parent \"", path(), "\" under its own child"));
      return;
    }
  // Must be read before relinking, since these go through parent_.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
    setLocalScale(safeDivide(ws, ps));
  }
  // Without keepWorldPose no setter has run, yet the world pose may have changed.
  markMoved();
  if (placed_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::child(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    // Takes "a/b" one part at a time. The first matching child is followed without backtracking,
    // so a later sibling of the same name is not searched. An empty path returns this object.
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  // Starts at this object, so it counts as a child of itself.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

Component* SceneObject::getComponent(const ComponentType& type) const {
  // Matches derived types too and skips components awaiting destruction.
  for (auto& c : components_)
    if (!c->destroyPending_ && type.isInstance(c.get())) return c.get();
  return nullptr;
}

Component& SceneObject::addComponent(const ComponentType& type) {
  if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created by name");
  return adopt(type.create(), type);
}

Component& SceneObject::adopt(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& c = *component;
  // Owner and type are set before the engine sees the component.
  c.object_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  engine_->bindReferenceSites(c);
  if (placed_ && activeInHierarchy_) engine_->activateComponent(c);
  return c;
}

// The flag goes on the topmost ancestor, even when called on a child.
void SceneObject::keepAcrossLoads() { root().keep_ = true; }

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace hm
