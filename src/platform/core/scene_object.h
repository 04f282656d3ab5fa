/*
 * Models one node of the scene tree and searches that tree for components by C++ type. A node owns
 * its components through unique_ptr, while parent and children are plain pointers that describe
 * structure only. Downward searches share one depth-first visitor whose callback decides when to
 * stop; the upward search follows the parent pointers. All typed lookups pass over components
 * already marked for destruction, so a component stops being found before its memory goes.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a transform within its parent, its
// children and its components. Showing or hiding an object means setting its active
// flag; destroying it removes it at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/base/math.h"

namespace hm {

class Engine;

enum class Space { Self, World };

class SceneObject {
 public:
  // Other objects hold this one's address in parent_ and children_, so it must not be copied; with
  // the copies deleted, no move is generated either.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // An empty tag is stored as "Untagged", so after setTag("") compareTag("Untagged") is true and
  // compareTag("") is false.
  void setTag(std::string tag) { tag_ = tag.empty() ? std::string("Untagged") : std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; anything else is refused with a warning
  // Static objects do not move: physics and navigation treat their colliders as level.
  bool isStatic() const { return static_; }
  void setStatic(bool on) { static_ = on; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat r);
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat r);
  void setEulerAngles(Vec3 degrees);
  void setPositionAndRotation(Vec3 p, Quat r);

  // The hm:: is needed here: inside the class, plain rotate would find the member function that
  // turns the object. Only the rotation goes in, so scale does not change the length of the
  // result.
  Vec3 forward() const { return hm::rotate(rotation(), axis::forward); }
  Vec3 right() const { return hm::rotate(rotation(), axis::right); }
  Vec3 up() const { return hm::rotate(rotation(), axis::up); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;       // rotation only
  Vec3 inverseTransformDirection(Vec3 world) const;
  Vec3 transformVector(Vec3 local) const;          // rotation and scale
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = axis::up);

  // Changes with every move of this object or one of its ancestors.
  std::uint64_t transformVersion() const;

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  // This is the live list, not a copy. Adding or removing children while looping over it can
  // invalidate the loop's iterators.
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int i) const;
  SceneObject* findChild(std::string_view path) const;  // "Arm/Hand", inactive ones too
  SceneObject& root();
  bool isChildOf(const SceneObject& ancestor) const;
  int siblingIndex() const;

  // Components.
  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;
  Component* getComponent(const ComponentType& type) const;
  template <class T> T& addComponent();
  Component& addComponent(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }
  // True as soon as destruction is requested, while the object may still be in memory until the
  // end of the frame.
  bool destroyed() const { return destroyPending_ || !life_.alive(); }
  LifeRef lifeRef() const { return life_; }

  // Kept (with its children) when another scene loads. Applies to the root object.
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keep_; }

  // "Root/Child/Name", for messages.
  std::string path() const;

 private:
  friend class Engine;
  friend class Component;
  SceneObject(Engine& engine, std::string name, std::uint64_t id);

  void markMoved();
  void refreshActive(bool parentActive);
  template <class T, class F> bool forEachInChildren(bool includeInactive, F&& f) const;
  Component& adopt(std::unique_ptr<Component> component, const ComponentType& type);

  Engine* engine_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the engine places the object
  bool destroyPending_ = false;
  bool keep_ = false;
  bool placed_ = false;  // part of the running world (not a staged scene)
  LifeRef life_ = LifeRef::make();

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t moveVersion_ = 0;

  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Accepts null and then gives a default-built LifeRef, so callers need no check of their own.
inline LifeRef lifeOf(const SceneObject* o) { return o ? o->lifeRef() : LifeRef(); }

template <class T>
T* SceneObject::getComponent() const {
  // The dynamic_cast lets T be a base class or interface as well as the exact type. With several
  // matches the earliest entry in components_ wins.
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Visits matching components depth first; stops when `f` returns false.
template <class T, class F>
bool SceneObject::forEachInChildren(bool includeInactive, F&& f) const {
  // An inactive object hides its whole branch, yet the result is true: false would end the search
  // for its siblings too. Objects not yet placed have activeInHierarchy_ false from the start, so
  // the placed_ test keeps a staged tree searchable; there includeInactive makes no difference.
  if (!includeInactive && !activeInHierarchy_ && placed_) return true;
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c.get()))
        if (!f(t)) return false;
  // The callback is handed down as the same object, not forwarded, because it is called again for
  // later children. A false from any depth travels up through every level. The callback must not
  // add components or children to the visited objects, since both loops run over the live vectors.
  for (SceneObject* ch : children_)
    if (!ch->forEachInChildren<T>(includeInactive, f)) return false;
  return true;
}

// The search starts with this object's own components, so a match here comes before one in a
// child. Returning false from the callback ends it at the first match.
template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  forEachInChildren<T>(includeInactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  forEachInChildren<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

// Starts at this object and then climbs. Unlike the downward search it does not look at active
// flags.
template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

// T needs a default constructor. The cast back to T relies on adopt returning the very component
// it was given.
template <class T>
T& SceneObject::addComponent() {
  return static_cast<T&>(adopt(std::unique_ptr<Component>(new T()), componentType<T>()));
}

// Defined here because it needs the complete SceneObject. object_ must already be set when it is
// called.
template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace hm
