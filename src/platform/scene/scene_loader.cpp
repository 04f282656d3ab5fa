// Scene and prefab files: JSON objects with their transforms, children and
// components. Fields are filled through the component descriptions; references are
// resolved once every object of the scene exists.
#include <climits>
#include <cstring>
#include <map>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/render/model.h"
#include "platform/scene/loader_access.h"
#include "platform/scene/scene_build.h"

namespace hm {

namespace {

using json = jsonread::Json;

// Far above the shipped scenes (the largest has about 500 objects with its
// prefabs): a scene or prefab set expanding beyond these is refused, not built.
constexpr std::size_t kMaxObjectsPerLoad = 50'000;
// A scene's own objects are at level 0 and each prefab root adds one, so 32 prefabs inside each
// other still load and the 33rd is refused.
constexpr int kMaxPrefabDepth = 32;

// Where a value came from, for messages: file, object, component and field. Cheap
// to copy; the object's path is only worked out for a message.
struct Where {
  // Points at the Builder's file_ or at a path in prefabs_; both outlive the copies kept in the
  // pending lists.
  const std::string* file = nullptr;
  const SceneObject* object = nullptr;
  std::string component;
  std::string field;
  // Leaves out the parts that are not set. With all four it reads like `a.json: object
  // "Room/Door": Hinge.angle`.
  std::string text() const {
    std::string s = file ? *file : std::string();
    if (object) s += ": object \"" + object->path() + "\"";
    if (!component.empty()) s += ": " + component;
    if (!field.empty()) s += (component.empty() ? ": " : ".") + field;
    return s;
  }
};

// Being noreturn, it can end a function that must return a value, as in readLayer and readPlain.
[[noreturn]] void fail(const Where& w, const std::string& problem) { throw LoadError(w.text() + ": " + problem); }

// Runs one of the value readers; its complaint gets the place in front.
template <class F>
auto at(const Where& w, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const LoadError& e) {
    fail(w, e.what());
  }
}

// A reference noted while its component is filled and set later by resolveRefs, because the object
// it names may come further down the file. `ref` points into the component or into a list's
// storage, so that list must not be resized while the entry stands.
struct PendingRef {
  RefBase* ref;
  const FieldType* type;
  const json* value;  // inside the scene or prefab document, alive while building
  Where where;
  SceneObject* scope;  // prefab instance root, searched first
};

// Builds one scene and is then spent, since build moves the objects out. Objects are made first
// and their references and parents only noted; both are resolved at the end. If anything throws,
// the objects made so far go with the Builder and none has been placed in the world.
class Builder {
 public:
  Builder(Engine& engine, std::string file) : engine_(engine), loader_(engine), file_(std::move(file)) {}

  std::vector<std::unique_ptr<SceneObject>> build(const json& scene, SceneSections* sections) {
    Where top{&file_, nullptr, "", ""};
    if (!scene.is_object()) fail(top, "a scene file holds an object with \"objects\": [...]");
    for (auto& [key, value] : scene.items()) {
      if (key == "objects" || key == "name" || key == "comment") continue;
      // The handler is only looked up and noted here, not run. An unknown section is refused even
      // when the caller passes no `sections`, while a known one has its value copied, so it stays
      // valid after the document is gone.
      const SceneSection* s = SceneSectionRegistry::global().find(key);
      if (!s) fail(top, "unknown section \"" + key + "\"");
      if (sections) sections->emplace_back(s, value);
    }
    if (!scene.contains("objects") || !scene["objects"].is_array()) fail(top, "\"objects\" must be a list");
    for (const json& o : scene["objects"]) buildObject(o, nullptr, nullptr, file_, 0, 0);
    // Parents come before references because a reference may be a path, and paths are matched
    // against the final hierarchy.
    resolveParents();
    resolveRefs();
    // List elements made while loading learn their field's name for error lines.
    for (auto& o : objects_)
      for (auto& c : o->components()) loader_.bindReferenceSites(*c);
    return std::move(objects_);
  }

 private:
  static bool isObjectKey(const std::string& k) {
    static const char* keys[] = {"name", "tag", "layer", "active", "static", "position", "rotation", "scale",
                                 "parent", "keep", "components", "children", "prefab", "model", "overrides", "comment"};
    for (const char* x : keys)
      if (k == x) return true;
    return false;
  }

  // `scope` is the prefab instance whose references look inside it first; the root
  // object of a prefab file starts a new one. `depth` counts prefab levels, `nesting`
  // every level of objects (children and prefab roots).
  SceneObject* buildObject(const json& j, SceneObject* parent, SceneObject* scope, const std::string& file,
                           int depth, int nesting, bool prefabRoot = false) {
    // No object exists yet, so these first messages can name only the file; `object` is filled in
    // once there is one.
    Where w{&file, nullptr, "", ""};
    if (!j.is_object()) fail(w, "every object is a JSON object, not " + jsonread::describe(j));
    // Stops a prefab that holds itself among its children: each round adds one to depth, so the
    // chain ends at depth 33 instead of running on.
    if (depth > kMaxPrefabDepth) fail(w, "prefabs nest too deep (a prefab that contains itself?)");
    if (nesting > kMaxObjectNesting)
      fail(Where{&file, parent, "", ""}, cat("\"children\" nest deeper than ", kMaxObjectNesting, " levels"));
    for (auto& [key, value] : j.items())
      if (!isObjectKey(key)) fail(w, "unknown object key \"" + key + "\"");

    SceneObject* o = nullptr;
    // Two scopes are kept apart: `scope` serves this object's components and children,
    // `instanceScope` serves its overrides, which should find the objects of the instance they
    // change.
    SceneObject* instanceScope = scope;
    if (j.contains("prefab") && j.contains("model")) fail(w, "an object is a prefab instance or a model, not both");
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) fail(w, "\"prefab\" names a file under prefabs/");
      // The whole prefab, children included, is built before this returns, so what follows here
      // works on a finished instance.
      o = instantiatePrefab(j["prefab"].get<std::string>(), parent, file, depth, nesting);
      instanceScope = o;
    } else {
      if (!j.contains("name") || !j["name"].is_string()) fail(w, "every object needs a \"name\"");
      // Checked before the object is made. Prefab roots and their children come through here too,
      // so the limit counts the expanded scene, not the entries in its file.
      if (objects_.size() >= kMaxObjectsPerLoad)
        fail(w, cat("more than ", static_cast<int>(kMaxObjectsPerLoad),
                    " objects in one load (prefabs that hold each other many times over?)"));
      // The plain pointer is taken before the unique_ptr moves into objects_, which owns every
      // object until build returns. It stays good when that vector grows, because only the owning
      // pointers move.
      auto staged = loader_.makeStagedObject(j["name"].get<std::string>());
      o = staged.get();
      objects_.push_back(std::move(staged));
      if (parent) o->setParent(parent, false);
      // From here the components and children of a prefab file look for names inside their own
      // instance first, so two instances of one prefab do not refer to each other's parts.
      if (prefabRoot) scope = o;
    }
    w.object = o;
    // For a prefab instance this runs after the prefab's own properties were set, so the keys
    // given here win and those left out keep the prefab's values.
    applyObjectProperties(*o, j, w);

    if (j.contains("components")) {
      if (j.contains("prefab")) fail(w, "a prefab instance changes its components through \"overrides\"");
      if (!j["components"].is_array()) fail(w, "\"components\" must be a list");
      for (const json& c : j["components"]) buildComponent(*o, c, w, scope);
    }
    if (j.contains("model")) {
      instantiateModelHere(*o, j["model"], w);
      instanceScope = o;
    }
    // Runs after the model's nodes exist, so an override can name one of them, and before
    // "children", so a path here cannot reach the children listed beside it.
    if (j.contains("overrides")) {
      if (!j.contains("prefab") && !j.contains("model")) fail(w, "\"overrides\" belong to a prefab or model instance");
      applyOverrides(*o, j["overrides"], w, instanceScope);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) fail(w, "\"children\" must be a list");
      // Children get the outer `scope` even when this object is a prefab instance: they are
      // written in the enclosing file, so their names are looked up from there. Top-level objects
      // have nesting 0; 64 is the deepest accepted.
      for (const json& c : j["children"]) buildObject(c, o, scope, file, depth, nesting + 1);
    }
    return o;
  }

  SceneObject* instantiatePrefab(const std::string& name, SceneObject* parent, const std::string& fromFile,
                                 int depth, int nesting) {
    Where w{&fromFile, nullptr, "", ""};
    // A name holding ".." is refused wherever the dots stand, so the path built from it cannot
    // climb out of prefabs/.
    if (name.empty() || name.find("..") != std::string::npos) fail(w, "bad prefab name \"" + name + "\"");
    // Resolved, read and parsed once a load: a scene places the same prefab many times.
    const std::string relative = "prefabs/" + name + ".json";
    auto it = prefabs_.find(relative);
    if (it == prefabs_.end()) {
      std::string path, text, error;
      if (!engine_.assets().resolve(relative, path, error) || !engine_.assets().read(relative, text, error))
        fail(w, "prefab \"" + name + "\": " + error);
      // Parsed with the resolved path as source, so a syntax error names the prefab file and not
      // the scene that uses it.
      json root = jsonread::parse(text, path);
      it = prefabs_.emplace(relative, LoadedPrefab{std::move(path), std::move(root)}).first;
    }
    // This reference is held while buildObject may add further prefabs to the map. That is sound
    // because inserting into a std::map leaves existing entries where they are.
    const LoadedPrefab& prefab = it->second;
    if (!prefab.root.is_object() || prefab.root.contains("prefab"))
      fail(Where{&prefab.path, nullptr, "", ""}, "a prefab file holds one object (with its children)");
    // Passes no scope, since the root becomes the new one through `prefabRoot`. Depth grows by one
    // for the prefab, while nesting stays, because the root stands in the place of the entry that
    // named it.
    return buildObject(prefab.root, parent, nullptr, prefab.path, depth + 1, nesting, true);
  }

  // The model's nodes become children of `o` (after its own components, so that a
  // declared Animation gets the model's clips).
  void instantiateModelHere(SceneObject& o, const json& value, const Where& w) {
    if (!value.is_string() || value.get<std::string>().empty()) fail(w, "\"model\" names a .glb or .gltf file under content/");
    const std::string source = value.get<std::string>();
    std::string error;
    const Model* model = engine_.assets().load<Model>(source, error);
    if (!model) fail(w, error);
    // The callback makes each node an ordinary staged object in objects_, so it is handed over
    // with the rest and can be found by name from references elsewhere in the scene.
    instantiateModel(*model, source, o, engine_.assets(), [&](const std::string& name, SceneObject& parent) -> SceneObject& {
      auto staged = loader_.makeStagedObject(name);
      SceneObject* child = staged.get();
      objects_.push_back(std::move(staged));
      child->setParent(&parent, false);
      return *child;
    });
  }

  void applyObjectProperties(SceneObject& o, const json& j, const Where& w) {
    // An absent key gives null and leaves that property alone. Prefab instances and overrides rely
    // on this to change just what they mention.
    auto get = [&](const char* key) -> const json* { return j.contains(key) ? &j[key] : nullptr; };
    if (auto* v = get("name")) {
      if (!v->is_string()) fail(w, "\"name\" must be a string");
      o.setName(v->get<std::string>());
    }
    if (auto* v = get("tag")) {
      if (!v->is_string()) fail(w, "\"tag\" must be a string");
      o.setTag(v->get<std::string>());
    }
    if (auto* v = get("layer")) o.setLayer(readLayer(*v, w));
    if (auto* v = get("active")) {
      if (!v->is_boolean()) fail(w, "\"active\" must be true or false");
      o.setActive(v->get<bool>());
    }
    if (auto* v = get("static")) {
      if (!v->is_boolean()) fail(w, "\"static\" must be true or false");
      o.setStatic(v->get<bool>());
    }
    if (auto* v = get("keep")) {
      if (!v->is_boolean()) fail(w, "\"keep\" must be true or false");
      // Only true has an effect: "keep": false on an instance does not undo a true in its prefab.
      if (v->get<bool>()) o.keepAcrossLoads();
    }
    if (auto* v = get("position")) o.setLocalPosition(at(w, [&] { return jsonread::vec3(*v, "position"); }));
    if (auto* v = get("rotation")) o.setLocalEulerAngles(at(w, [&] { return jsonread::vec3(*v, "rotation"); }));
    if (auto* v = get("scale")) o.setLocalScale(at(w, [&] { return jsonread::vec3(*v, "scale"); }));
    // Only noted, because the parent may not be built yet; resolveParents attaches it. An object
    // that already has a parent through "children" or a prefab is refused.
    if (auto* v = get("parent")) {
      if (o.parent()) fail(w, "\"parent\" is for top-level objects; this one is already a child");
      if (!v->is_string()) fail(w, "\"parent\" names another object");
      parents_.push_back({&o, v->get<std::string>(), w});
    }
  }

  int readLayer(const json& v, const Where& w) {
    if (v.is_number_integer()) {
      // Read whole before the range check: a 64-bit number must not wrap into range.
      const std::int64_t l = at(w, [&] { return jsonread::whole(v, "layer", INT64_MIN, INT64_MAX); });
      // Compared as 64 bits and narrowed only afterwards: 4294967297 cut to 32 bits would become 1
      // and pass as a layer.
      if (l < 0 || l >= kLayerCount) fail(w, cat("layer ", std::to_string(l), " is outside 0..31"));
      return static_cast<int>(l);
    }
    if (v.is_string()) {
      int l = layerFromName(v.get<std::string>());
      if (l < 0) fail(w, "unknown layer \"" + v.get<std::string>() + "\"");
      return l;
    }
    fail(w, "a layer is a number 0..31 or a layer name");
  }

  // `w` is taken by value, so the component name added below does not leak into messages about the
  // object's next component.
  void buildComponent(SceneObject& o, const json& c, Where w, SceneObject* scope) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      fail(w, "every component is an object with a \"type\"");
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    // Set before the checks that follow, so that even "unknown component type" says which type was
    // asked for.
    w.component = typeName;
    if (!type) fail(w, "unknown component type");
    if (!type->create) fail(w, "this component type cannot be created from a scene");
    Component& comp = o.addComponent(*type);
    for (auto& [key, value] : c.items()) {
      if (key == "type" || key == "comment") continue;
      // Handled apart from the described fields, because it goes through setEnabled and not to a
      // field's address.
      if (key == "enabled") {
        if (!value.is_boolean()) fail(w, "\"enabled\" must be true or false");
        comp.setEnabled(value.get<bool>());
        continue;
      }
      setField(comp, key, value, w, scope);
    }
  }

  void setField(Component& comp, const std::string& name, const json& value, Where w, SceneObject* scope) {
    w.field = name;
    const FieldInfo* f = comp.type().findField(name);
    if (!f) fail(w, "unknown field");
    // The address and the type come from the same description; writeValue casts the bare address
    // by that type's kind, so the two must belong together.
    writeValue(f->address(comp), *f->type, *f, value, w, scope);
  }

  // Fields of a plain kind, read by the JSON value readers; false for other kinds.
  static bool readPlain(void* addr, FieldKind kind, const json& v, const Where& w) {
    try {
      // The readers get an empty `what`, since fail already puts the component and field in front.
      // Each reader returns before the assignment happens, so a refused value leaves the field as
      // it was.
      switch (kind) {
        case FieldKind::Bool: *static_cast<bool*>(addr) = jsonread::boolean(v, {}); return true;
        case FieldKind::Int: *static_cast<int*>(addr) = jsonread::integer(v, {}, INT_MIN, INT_MAX); return true;
        case FieldKind::Float: *static_cast<float*>(addr) = jsonread::number(v, {}); return true;
        case FieldKind::String: *static_cast<std::string*>(addr) = jsonread::string(v, {}); return true;
        case FieldKind::Vec2: *static_cast<Vec2*>(addr) = jsonread::vec2(v, {}); return true;
        case FieldKind::Vec3: *static_cast<Vec3*>(addr) = jsonread::vec3(v, {}); return true;
        case FieldKind::Vec4: *static_cast<Vec4*>(addr) = jsonread::vec4(v, {}); return true;
        case FieldKind::Color: *static_cast<Color*>(addr) = jsonread::color(v, {}); return true;
        // Tells writeValue to handle the kind itself; nothing has been written at this point.
        default: return false;
      }
    } catch (const LoadError& e) {
      fail(w, e.what());
    }
  }

  void writeValue(void* addr, const FieldType& t, const FieldInfo& f, const json& v, const Where& w,
                  SceneObject* scope) {
    // Always throws, by way of fail, so the code after a call to it can count on the value having
    // the right shape.
    auto wrong = [&](const char* expected) {
      fail(w, cat("expected ", expected, ", got ", jsonread::describe(v)));
    };
    if (readPlain(addr, t.kind, v, w)) return;
    switch (t.kind) {
      case FieldKind::LayerMask: {
        // Filled aside and copied to the field at the end, so a bad layer in the list does not
        // leave a half-made mask behind.
        LayerMask m;
        if (v.is_number_integer()) {
          // The range covers all 32 bits and nothing below zero, so -1 is refused and is not taken
          // as every bit set.
          m.bits = static_cast<std::uint32_t>(at(w, [&] { return jsonread::whole(v, "mask", 0, UINT32_MAX); }));
        } else if (v.is_array()) {
          // Each layer sets the bit of its own number: layers 0 and 3 set the bits worth 1 and 8.
          // Numbers and names may be mixed in one list.
          for (const json& l : v) m.bits |= 1u << readLayer(l, w);
        } else if (v.is_string() && v.get<std::string>() == "everything") {
          m = LayerMask::everything();
        } else {
          wrong("a mask number, a list of layers or \"everything\"");
        }
        *static_cast<LayerMask*>(addr) = m;
        break;
      }
      case FieldKind::Enum: {
        int value = 0;
        bool found = false;
        // A number is compared whole, so that one beyond int range cannot wrap onto a value.
        const bool whole = v.is_number_integer() && (!v.is_number_unsigned() || v.get<std::uint64_t>() <= INT64_MAX);
        for (auto& e : f.enumNames)
          if ((v.is_string() && e.name == v.get<std::string>()) || (whole && e.value == v.get<std::int64_t>())) {
            value = e.value;
            found = true;
          }
        if (!found) {
          std::string names;
          for (auto& e : f.enumNames) names += (names.empty() ? "" : ", ") + e.name;
          fail(w, cat("expected one of ", names, ", got ", jsonread::shortText(v)));
        }
        // Copies no more bytes than the enum has, so a one-byte enum does not overwrite the member
        // after it. These are the first bytes of the int, its low ones on a little-endian machine:
        // value 2 is written as 02.
        std::memcpy(addr, &value, t.enumSize < sizeof(int) ? t.enumSize : sizeof(int));
        break;
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef: {
        auto* ref = static_cast<RefBase*>(addr);
        // Null and the empty string both mean "refers to nothing" and take effect at once, without
        // a pending entry.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
          ref->reset();
          break;
        }
        if (!v.is_string() && !(v.is_object() && v.contains("object")))
          wrong("an object name or {\"object\": name, \"component\": type}");
        // Keeps addresses of the value and of the field, not copies. The document must therefore
        // stay alive and unchanged until resolveRefs has run.
        refs_.push_back({ref, &t, &v, w, scope});
        break;
      }
      case FieldKind::AssetRef: {
        auto* ref = static_cast<RefBase*>(addr);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
          ref->reset();
          break;
        }
        if (!v.is_string() && !v.is_object()) wrong("an asset path or description");
        // A description object becomes its JSON text. This json type keeps keys sorted, so
        // {"b":1,"a":2} and {"a":2,"b":1} give the same source string.
        std::string source = v.is_string() ? v.get<std::string>() : v.dump();
        std::string error;
        Asset* a = engine_.assets().load(t.assetKind, source, error);
        if (!a) fail(w, error);
        // Assets are loaded and set right away, as they do not depend on other objects. The life
        // reference is empty here, unlike those resolveRefs stores for objects and components.
        ref->setRaw(a, LifeRef());
        break;
      }
      case FieldKind::List: {
        if (!v.is_array()) wrong("a list");
        // Sized once, before an element's address is taken: references in the list are noted by
        // address, and a later resize could move them.
        t.listResize(addr, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
          Where ew = w;
          // Indexes add up in nested lists, as in slots[1][0]. applyOverrides recognises a list's
          // pending references by this text, so the two must keep the same form.
          ew.field = cat(w.field, "[", static_cast<int>(i), "]");
          writeValue(t.listAt(addr, i), *t.element, f, v[i], ew, scope);
        }
        break;
      }
      default:
        break;  // the plain kinds, read above
    }
  }

  // "Comp.field", "Child/Path:Comp.field", "Child/Path:active" (or tag, name, layer,
  // position, rotation, scale).
  void applyOverrides(SceneObject& root, const json& overrides, const Where& w, SceneObject* scope) {
    if (!overrides.is_object()) fail(w, "\"overrides\" is an object of \"[path:]Component.field\": value");
    for (auto& [key, value] : overrides.items()) {
      Where ow = w;
      std::string rest = key;
      SceneObject* target = &root;
      // Split at the first colon, then at the first dot after it: "Door/Handle:Hinge.angle" gives
      // the path Door/Handle, the component Hinge and the field angle. A dot in the path does no
      // harm, and without a colon the instance's root is meant.
      if (auto colon = key.find(':'); colon != std::string::npos) {
        target = root.findChild(key.substr(0, colon));
        if (!target) fail(ow, "override \"" + key + "\": no child \"" + key.substr(0, colon) + "\"");
        rest = key.substr(colon + 1);
      }
      ow.object = target;
      auto dot = rest.find('.');
      if (dot == std::string::npos) {
        // A name without a dot is an object property. It is wrapped as an object with one key so
        // that applyObjectProperties reads it with the same checks as in a file.
        json props = json::object();
        props[rest] = value;
        if (!isObjectKey(rest) || rest == "components" || rest == "children" || rest == "prefab" ||
            rest == "overrides" || rest == "parent")
          fail(ow, "override \"" + key + "\": not an object property");
        applyObjectProperties(*target, props, ow);
        continue;
      }
      std::string compName = rest.substr(0, dot);
      std::string field = rest.substr(dot + 1);
      Component* comp = nullptr;
      // The first component of that type on the object is the one changed; a second of the same
      // type cannot be reached by an override.
      for (auto& c : target->components())
        if (c->typeName() == compName) {
          comp = c.get();
          break;
        }
      ow.component = compName;
      if (!comp) fail(ow, "override \"" + key + "\": the object has no such component");
      if (field == "enabled") {
        if (!value.is_boolean()) fail(ow, "\"enabled\" must be true or false");
        comp->setEnabled(value.get<bool>());
        continue;
      }
      // Replace any reference the prefab itself set for this field.
      const FieldInfo* f = comp->type().findField(field);
      // An unknown field has no address to compare, and setField below reports it. For a known one
      // the old entries must go first: an override of null stores no entry, so a surviving one
      // would fill the field again. For a list, the entries point at elements that the new value
      // may move.
      if (f) {
        void* addr = f->address(*comp);
        std::erase_if(refs_, [&](const PendingRef& r) {
          return static_cast<void*>(r.ref) == addr ||
                 (f->type->kind == FieldKind::List && r.where.component == compName &&
                  r.where.object == ow.object && r.where.field.rfind(field + "[", 0) == 0);
        });
      }
      setField(*comp, field, value, ow, scope);
    }
  }

  // A "parent" waiting until every object exists. The name and place are copied, because the
  // locals they came from end with buildObject.
  struct PendingParent {
    SceneObject* object;
    std::string parent;
    Where where;
  };

  // Looks in three places in turn: the prefab instance, the objects of this load, then the kept
  // objects already in the world. The nearest match wins, so a prefab's own part hides a scene
  // object of the same name. Returns null when none matches, and the callers report it.
  SceneObject* findByName(const std::string& name, SceneObject* scope) const {
    bool isPath = name.find('/') != std::string::npos;
    if (scope) {
      if (isPath) {
        if (SceneObject* o = scope->findChild(name)) return o;
      } else {
        if (scope->name() == name) return scope;
        // Children go on the stack in reverse, so the first is taken first and its whole branch is
        // searched before its sibling: A, then A's children, then B.
        std::vector<SceneObject*> stack(scope->children().rbegin(), scope->children().rend());
        while (!stack.empty()) {
          SceneObject* o = stack.back();
          stack.pop_back();
          if (o->name() == name) return o;
          stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
        }
      }
    }
    auto matches = [&](const SceneObject& o) {
      if (!isPath) return o.name() == name;
      // A path may leave out its leading part but must start at a whole name: "Room/Door" fits
      // "House/Room/Door", where a slash comes before the match, but not "House/BigRoom/Door",
      // where a "g" does.
      std::string p = o.path();
      return p == name || (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
                           p[p.size() - name.size() - 1] == '/');
    };
    if (!isPath) {
      // Filled at the first plain-name search and not updated after, so no search may come before
      // all objects are built and renamed. Linking parents later does not disturb it, since it
      // holds names and not paths.
      if (byName_.empty())
        for (auto& o : objects_) byName_.emplace(o->name(), o.get());  // the first of a name wins
      if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    } else {
      for (auto& o : objects_)
        if (matches(*o)) return o.get();
    }
    // Objects kept from earlier scenes: the oldest of that name.
    for (auto& o : engine_.objects())
      if (!o->destroyed() && o->root().keptAcrossLoads() && matches(*o)) return o.get();
    return nullptr;
  }

  void resolveParents() {
    // Applied one by one in the order noted, so a path in a later entry sees the parents set by
    // earlier ones.
    for (auto& p : parents_) {
      SceneObject* parent = findByName(p.parent, nullptr);
      if (!parent) fail(p.where, "\"parent\": no object named \"" + p.parent + "\"");
      // Each link is tested against those already made. If A went under B, then B naming A as
      // parent is refused, because A is by now a child of B.
      if (parent == p.object || parent->isChildOf(*p.object)) fail(p.where, "\"parent\" would make a loop");
      p.object->setParent(parent, false);
    }
  }

  void resolveRefs() {
    for (auto& r : refs_) {
      std::string objectName, componentName;
      const json& value = *r.value;
      if (value.is_string()) {
        objectName = value.get<std::string>();
      } else {
        for (auto& [k, v] : value.items())
          if (k != "object" && k != "component") fail(r.where, "unknown reference key \"" + k + "\"");
        // The key is sure to be there, as writeValue lets an object through only if it has
        // "object"; reading a missing key of a const json is undefined.
        if (!value["object"].is_string()) fail(r.where, "\"object\" names an object");
        objectName = value["object"].get<std::string>();
        if (value.contains("component")) {
          if (!value["component"].is_string()) fail(r.where, "\"component\" names a component type");
          componentName = value["component"].get<std::string>();
        }
      }
      SceneObject* target = findByName(objectName, r.scope);
      if (!target) fail(r.where, "no object named \"" + objectName + "\"");
      if (r.type->kind == FieldKind::ObjectRef) {
        if (!componentName.empty()) fail(r.where, "a scene-object field takes no component");
        r.ref->setRaw(target, target->lifeRef());
        continue;
      }
      // Takes the first component that fits the field's type. If the reference names a type, the
      // component must have exactly that type name and still be accepted by the field.
      Component* found = nullptr;
      for (auto& c : target->components()) {
        if (!componentName.empty() && c->typeName() != componentName) continue;
        if (r.type->accepts(c.get())) {
          found = c.get();
          break;
        }
      }
      // The last part is added only when the named type differs from the field's: asking for Hinge
      // in a Collider field reads "has no Hinge that is a Collider".
      if (!found)
        fail(r.where, cat("object \"", target->path(), "\" has no ",
                          componentName.empty() ? r.type->typeName : componentName,
                          componentName.empty() || componentName == r.type->typeName
                              ? std::string()
                              : " that is a " + r.type->typeName));
      r.ref->setRaw(found, found->lifeRef());
    }
  }

  Engine& engine_;
  LoaderAccess loader_;
  std::string file_;
  // In the order they were made, parents before their "children". Plain-name lookup depends on it,
  // since the first object of a name wins.
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<PendingRef> refs_;
  std::vector<PendingParent> parents_;
  struct LoadedPrefab {
    std::string path;  // as the file's messages name it
    json root;
  };
  // A map whose entries stay put, which pending references and messages need: they hold pointers
  // to the values and paths in here.
  std::map<std::string, LoadedPrefab> prefabs_;  // by content path
  mutable std::unordered_map<std::string, SceneObject*> byName_;  // built once all objects exist
};

}  // namespace

// `scene` need only live for this call, because all pointers into it are used up before build
// returns. A LoadError from the Builder already names its file and passes through unchanged.
std::vector<std::unique_ptr<SceneObject>> buildScene(Engine& engine, const std::string& sourceName,
                                                     const jsonread::Json& scene, SceneSections* sections) {
  try {
    Builder b(engine, sourceName);
    return b.build(scene, sections);
  } catch (const nlohmann::json::exception& e) {
    // A type or range problem a check let through: still one line naming the file.
    throw LoadError(cat(sourceName, ": ", jsonread::reason(e)));
  }
}

std::vector<std::unique_ptr<SceneObject>> buildScene(Engine& engine, const std::string& sourceName,
                                                     const std::string& text, SceneSections* sections) {
  // The parsed document is a temporary that lasts until the call it is passed to returns, which is
  // as long as the Builder's pointers into it are used.
  return buildScene(engine, sourceName, jsonread::parse(text, sourceName), sections);
}

}  // namespace hm
