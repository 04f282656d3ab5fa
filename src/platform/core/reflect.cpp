/*
 * Holds the run-time descriptions of component types and answers lookups in them by name or C++
 * type. The registry owns every description it is given and indexes it by name, while fields and
 * operations are found by linear scan in their type. Reference visiting builds on the same data:
 * it asks a component for its type, takes each field's address and descends through lists to the
 * references inside.
 */
#include "platform/core/reflect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include "platform/core/component.h"

namespace hm {

namespace detail {
std::string demangle(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Copied into the string before the buffer is freed; a failed demangling falls back to the raw
  // name.
  std::string name = status == 0 && out ? out : mangled;
  std::free(out);
  // Keep the class name only: "hm::game::Door" -> "Door" (template arguments aside).
  std::size_t angle = name.find('<');
  // Searching back from the first angle bracket keeps qualified template arguments whole:
  // "hm::Foo<hm::Bar>" becomes "Foo<hm::Bar>", not "Bar>".
  std::size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (cut != std::string::npos) name = name.substr(cut + 2);
  return name;
}
}  // namespace detail

const FieldInfo* ComponentType::findField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ComponentType::findOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

const FieldType* enumFieldType(std::size_t size) {
  auto make = [](std::size_t s, void (*copy)(void*, const void*)) {
    FieldType f{};
    f.kind = FieldKind::Enum;
    f.typeName = "enum";
    f.enumSize = s;
    f.copy = copy;
    return f;
  };
  // One shared description per size, static so that the returned pointers stay valid. The value
  // names differ per enum and so live in FieldInfo.
  static const FieldType t1 = make(1, [](void* d, const void* s) { std::memcpy(d, s, 1); });
  static const FieldType t2 = make(2, [](void* d, const void* s) { std::memcpy(d, s, 2); });
  static const FieldType t4 = make(4, [](void* d, const void* s) { std::memcpy(d, s, 4); });
  static const FieldType t8 = make(8, [](void* d, const void* s) { std::memcpy(d, s, 8); });
  switch (size) {
    case 1: return &t1;
    case 2: return &t2;
    case 8: return &t8;
    default: return &t4;
  }
}

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::findCpp(std::type_index t) const {
  for (auto& type : types_)
    if (type->cppType == t) return type.get();
  return nullptr;
}

const ComponentType& ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
  // Descriptions are held by pointer, so references handed out survive growth of the vector.
  types_.push_back(std::move(type));
  byName_.emplace(types_.back()->name, types_.back().get());  // the first of a name wins
  return *types_.back();
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

namespace {
void visitRefs(void* addr, const FieldType& t, const FieldInfo& f,
               const std::function<void(RefBase&, const FieldInfo&)>& fn) {
  switch (t.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
      fn(*static_cast<RefBase*>(addr), f);
      break;
    case FieldKind::List: {
      // Lists of plain values are skipped whole; nested lists are entered, and each reference is
      // reported with the outermost field.
      const FieldKind ek = t.element->kind;
      if (ek != FieldKind::ObjectRef && ek != FieldKind::ComponentRef && ek != FieldKind::AssetRef &&
          ek != FieldKind::List)
        break;
      // The size is read once, so the callback must not resize the list.
      std::size_t n = t.listSize(addr);
      for (std::size_t i = 0; i < n; ++i) visitRefs(t.listAt(addr, i), *t.element, f, fn);
      break;
    }
    default:
      break;
  }
}
}  // namespace

bool isReferenceField(const FieldInfo& f) {
  const FieldType* t = f.type;
  while (t && t->kind == FieldKind::List) t = t->element;
  return t && (t->kind == FieldKind::ObjectRef || t->kind == FieldKind::ComponentRef || t->kind == FieldKind::AssetRef);
}

void forEachReference(Component& c, const std::function<void(RefBase&, const FieldInfo&)>& fn) {
  for (const FieldInfo& f : c.type().fields) visitRefs(f.address(c), *f.type, f, fn);
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (auto& t : types_) out.push_back(t.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace hm
