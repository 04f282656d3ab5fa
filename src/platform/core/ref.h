#pragma once
// References that the scene sets: to a scene object, a component or an asset.
// Using an empty reference, or one whose object was destroyed, throws a SceneError
// that names the owning component, its object and the field; the engine logs it and
// abandons the step. `if (ref)` and `get()` test without throwing.
#include <type_traits>
#include "platform/core/life.h"

namespace hm {

class Component;
class SceneObject;
class Asset;

class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& o) : ptr_(o.ptr_), life_(o.life_), owner_(o.owner_), field_(o.field_) {}
  // Assignment takes the target only; the field keeps its own name and owner.
  RefBase& operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    life_ = o.life_;
    return *this;
  }

  bool live() const { return ptr_ != nullptr && life_.alive(); }
  void reset() {
    ptr_ = nullptr;
    life_ = LifeRef();
  }

  // Engine side: the stored pointer is a Component*, SceneObject* or Asset*.
  void* raw() const { return ptr_; }
  void setRaw(void* p, LifeRef life) {
    ptr_ = p;
    life_ = std::move(life);
  }
  void bindSite(const Component* owner, const char* field) {
    owner_ = owner;
    field_ = field;
  }
  const char* fieldName() const { return field_; }
  const Component* owner() const { return owner_; }

 protected:
  [[noreturn]] void fail() const;

  void* ptr_ = nullptr;
  LifeRef life_;
  const Component* owner_ = nullptr;
  const char* field_ = nullptr;
};

LifeRef lifeOf(const Component* c);
LifeRef lifeOf(const SceneObject* o);

// T may be incomplete where the field is declared; it must be complete where the
// reference is assigned or used.
template <class T>
class Ref : public RefBase {
 public:
  using Target = T;
  Ref() = default;
  Ref(T* p) { set(p); }  // NOLINT: implicit on purpose, refs are assigned from pointers
  Ref& operator=(T* p) {
    set(p);
    return *this;
  }
  Ref(const Ref&) = default;
  Ref& operator=(const Ref&) = default;

  T* operator->() const {
    if (!live()) fail();
    return cast();
  }
  T& operator*() const {
    if (!live()) fail();
    return *cast();
  }
  T* get() const { return live() ? cast() : nullptr; }
  explicit operator bool() const { return live(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  static constexpr bool isComponent() { return std::is_base_of_v<Component, T>; }
  static constexpr bool isObject() { return std::is_same_v<SceneObject, T>; }
  T* cast() const {
    static_assert(isComponent() || isObject() || std::is_base_of_v<Asset, T>,
                  "Ref<T> needs a component, scene object or asset type");
    if constexpr (isComponent()) return static_cast<T*>(static_cast<Component*>(ptr_));
    else if constexpr (isObject()) return static_cast<SceneObject*>(ptr_);
    else return static_cast<T*>(static_cast<Asset*>(ptr_));
  }
  void set(T* p) {
    if (!p) return reset();
    if constexpr (isComponent()) setRaw(static_cast<Component*>(p), lifeOf(p));
    else if constexpr (isObject()) setRaw(p, lifeOf(p));
    else setRaw(static_cast<Asset*>(p), LifeRef());
  }
};

}  // namespace hm
