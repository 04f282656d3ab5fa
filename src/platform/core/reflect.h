#pragma once
// Component descriptions: every component class lists its public fields and public
// operations once, by name. The scene loader fills fields from these, UI buttons and
// animation events call operations by them, and `hollowmay --components` prints them.
//
//   struct Door : Component {
//     float speed = 1;
//     Ref<SceneObject> leaf;
//     void open();
//     static void describe(Describe<Door>& d) {
//       d.field("speed", &Door::speed).field("leaf", &Door::leaf).op("open", &Door::open);
//     }
//
// Reference fields are needed unless marked optional() (see the scene checker).
//   };
//   HM_COMPONENT(Door);   // in the .cpp
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>
#include "platform/core/layers.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"

namespace hm {

class Component;

enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Vec4, Color, LayerMask, Enum,
  ObjectRef, ComponentRef, AssetRef, List
};

// How one C++ field type is read, written and copied without knowing it.
struct FieldType {
  FieldKind kind;
  std::string typeName;                       // "float", "SceneObject", "AudioClip", "list<float>"
  const FieldType* element = nullptr;         // List
  bool (*accepts)(Component*) = nullptr;      // ComponentRef: is this component of the type?
  const char* assetKind = nullptr;            // AssetRef
  std::size_t enumSize = 0;                   // Enum: size of the underlying integer
  void (*copy)(void* dst, const void* src) = nullptr;
  std::size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, std::size_t n) = nullptr;
  void* (*listAt)(void* list, std::size_t i) = nullptr;
};

struct EnumName {
  std::string name;
  int value;
};

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(Component&)> address;
  std::vector<EnumName> enumNames;  // Enum only
  // A reference the component can do without (it tests it, or falls back). Every
  // other reference must be set by the scene; the scene checker reports it when not.
  bool optional = false;
  // When not empty, the reference is needed only in scenes with an object carrying
  // one of these tags (a tap row that only those objects reach uses it).
  std::vector<std::string> neededWithTags;
};

// An object, component or asset reference, or a list of them.
bool isReferenceField(const FieldInfo& f);

// The argument an operation is called with by name (buttons pass none, sliders a
// float, animation events whatever the clip says).
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

struct OpInfo {
  std::string name;
  std::string argType;  // "" for none, else "bool", "int", "float", "string"
  std::function<void(Component&, const OpArg&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index cppType{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  bool (*isInstance)(const Component*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
  // Which pointer hooks the class overrides (the UI sends each event to the nearest
  // object that handles it).
  bool hasPointerDown = false, hasDrag = false, hasPointerUp = false, hasPointerClick = false;

  const FieldInfo* findField(std::string_view n) const;
  const OpInfo* findOp(std::string_view n) const;
};

template <class T>
struct FieldTraits;  // defined below for each supported field type

namespace detail {
template <class T>
void copyValue(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}
template <class T>
const FieldType* scalarType(FieldKind kind, const char* name) {
  static const FieldType t{kind, name, nullptr, nullptr, nullptr, 0, &copyValue<T>};
  return &t;
}
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
std::string demangle(const char* mangled);  // without namespaces
}  // namespace detail

template <> struct FieldTraits<bool> { static const FieldType* type() { return detail::scalarType<bool>(FieldKind::Bool, "bool"); } };
template <> struct FieldTraits<int> { static const FieldType* type() { return detail::scalarType<int>(FieldKind::Int, "int"); } };
template <> struct FieldTraits<float> { static const FieldType* type() { return detail::scalarType<float>(FieldKind::Float, "float"); } };
template <> struct FieldTraits<std::string> { static const FieldType* type() { return detail::scalarType<std::string>(FieldKind::String, "string"); } };
template <> struct FieldTraits<Vec2> { static const FieldType* type() { return detail::scalarType<Vec2>(FieldKind::Vec2, "vec2"); } };
template <> struct FieldTraits<Vec3> { static const FieldType* type() { return detail::scalarType<Vec3>(FieldKind::Vec3, "vec3"); } };
template <> struct FieldTraits<Vec4> { static const FieldType* type() { return detail::scalarType<Vec4>(FieldKind::Vec4, "vec4"); } };
template <> struct FieldTraits<Color> { static const FieldType* type() { return detail::scalarType<Color>(FieldKind::Color, "color"); } };
template <> struct FieldTraits<LayerMask> { static const FieldType* type() { return detail::scalarType<LayerMask>(FieldKind::LayerMask, "layermask"); } };

template <class T>
struct FieldTraits<Ref<T>> {
  static const FieldType* type() {
    static const FieldType t = [] {
      FieldType f{};
      f.copy = &detail::copyValue<Ref<T>>;
      if constexpr (std::is_same_v<T, SceneObject>) {
        f.kind = FieldKind::ObjectRef;
        f.typeName = "SceneObject";
      } else if constexpr (std::is_base_of_v<Component, T>) {
        f.kind = FieldKind::ComponentRef;
        f.typeName = detail::demangle(typeid(T).name());
        f.accepts = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
      } else {
        static_assert(std::is_base_of_v<Asset, T>, "unsupported reference type");
        f.kind = FieldKind::AssetRef;
        f.typeName = T::kAssetKind;
        f.assetKind = T::kAssetKind;
      }
      return f;
    }();
    return &t;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const FieldType* type() {
    static const FieldType t = [] {
      FieldType f{};
      f.kind = FieldKind::List;
      f.element = FieldTraits<T>::type();
      f.typeName = "list<" + f.element->typeName + ">";
      f.copy = &detail::copyValue<std::vector<T>>;
      f.listSize = [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); };
      f.listResize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
      f.listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
      return f;
    }();
    return &t;
  }
};

const FieldType* enumFieldType(std::size_t size);

template <class T>
class Describe {
 public:
  using Self = T;
  explicit Describe(ComponentType& type) : type_(type) {}

  template <class M, class C>
  Describe& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    if constexpr (std::is_enum_v<M>) {
      static_assert(sizeof(M) == 0, "enum fields need their names: field(name, &T::f, {{\"a\", E::a}, ...})");
    } else {
      f.type = FieldTraits<M>::type();
    }
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  template <class E, class C>
    requires std::is_enum_v<E>
  Describe& field(const char* name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.type = enumFieldType(sizeof(E));
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    for (auto& [n, v] : names) f.enumNames.push_back({n, static_cast<int>(v)});
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Marks the field described last as a reference the scene may leave empty:
  //   d.field("target", &Ghost::target).optional();
  Describe& optional() {
    if (!type_.fields.empty()) type_.fields.back().optional = true;
    return *this;
  }
  // Marks every reference described so far optional (a component that does nothing
  // with its references).
  Describe& optionalReferences() {
    for (FieldInfo& f : type_.fields) f.optional = f.optional || isReferenceField(f);
    return *this;
  }
  // Marks it needed only where an object carries `tag` (or another tag so given):
  //   d.field("pickupKey", &PickUp::pickupKey).neededWithTag("doorkey");
  Describe& neededWithTag(const char* tag) {
    if (!type_.fields.empty()) type_.fields.back().neededWithTags.emplace_back(tag);
    return *this;
  }

  template <class C>
  Describe& op(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    type_.ops.push_back({name, "", [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  Describe& op(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    const char* argType = std::is_same_v<Arg, bool> ? "bool"
                          : std::is_same_v<Arg, int> ? "int"
                          : std::is_same_v<Arg, float> ? "float" : "string";
    type_.ops.push_back({name, argType, [fn](Component& c, const OpArg& a) {
                           (static_cast<T&>(c).*fn)(convertArg<Arg>(a));
                         }});
    return *this;
  }

  // Takes over the description of a base class (which has its own describe()).
  template <class B>
  Describe& inherit() {
    static_assert(std::is_base_of_v<B, T>);
    Describe<B> base(type_);
    B::describe(base);
    return *this;
  }

 private:
  template <class Arg>
  static Arg convertArg(const OpArg& a) {
    if constexpr (std::is_same_v<Arg, std::string>) {
      if (auto* s = std::get_if<std::string>(&a)) return *s;
      return {};
    } else {
      if (auto* v = std::get_if<bool>(&a)) return static_cast<Arg>(*v);
      if (auto* v = std::get_if<int>(&a)) return static_cast<Arg>(*v);
      if (auto* v = std::get_if<float>(&a)) return static_cast<Arg>(*v);
      return Arg{};
    }
  }
  ComponentType& type_;
};

// Visits every reference field of a component (list elements too).
void forEachReference(Component& c, const std::function<void(RefBase& ref, const FieldInfo& field)>& f);

class ComponentRegistry {
 public:
  static ComponentRegistry& global();

  template <class T>
  const ComponentType& ensure();

  const ComponentType* find(std::string_view name) const;
  std::vector<const ComponentType*> all() const;  // sorted by name

 private:
  const ComponentType* findCpp(std::type_index t) const;
  const ComponentType& add(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::string, const ComponentType*, std::less<>> byName_;
};

}  // namespace hm
