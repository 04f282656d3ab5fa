// The scene checker's own checks of a loaded scene, before it runs: references the
// components need but the scene leaves empty, object names and tags the components
// look up, sounds that would play nothing, what draws a missing texture, and
// skinned meshes missing joints.
#include <algorithm>
#include <exception>
#include <map>
#include <set>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene_check.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/base/text.h"

namespace hm {

namespace {

// Every component of the scene, on active and inactive objects alike: a hidden
// panel's buttons need their references as much as the visible ones.
template <class F>
void forEachComponent(Engine& e, F&& f) {
  for (auto& o : e.objects())
    if (!o->destroyed())
      for (auto& c : o->components()) f(*o, *c);
}

using Names = std::set<std::string, std::less<>>;

Names tagsOf(Engine& e) {
  Names tags;
  for (auto& o : e.objects())
    if (!o->destroyed()) tags.insert(o->tag());
  return tags;
}

// Needed here: not optional, and when only some objects need it, one is in the scene.
// `why` is what the line adds about the condition.
bool needed(const FieldInfo& f, const Names& tags, std::string& why) {
  if (f.optional || !isReferenceField(f)) return false;
  for (const std::string& t : f.neededWithTags)
    if (tags.count(t)) {
      why = cat(" (objects tagged \"", t, "\" need it)");
      return true;
    }
  return f.neededWithTags.empty();
}

void checkReferences(Engine& e, const SceneReport& report) {
  const Names tags = tagsOf(e);
  forEachComponent(e, [&](SceneObject& o, Component& c) {
    for (const FieldInfo& f : c.type().fields) {
      std::string why;
      if (!needed(f, tags, why)) continue;
      const std::string where = cat(c.typeName(), " on \"", o.path(), "\": reference '");
      void* addr = f.address(c);
      if (f.type->kind != FieldKind::List) {
        if (!static_cast<RefBase*>(addr)->live()) report(cat(where, f.name, "' is not set", why));
        continue;
      }
      // A list may be empty; an empty slot in it is a hole the scene left.
      if (f.type->element->kind == FieldKind::List) continue;
      const std::size_t n = f.type->listSize(addr);
      for (std::size_t i = 0; i < n; ++i)
        if (!static_cast<RefBase*>(f.type->listAt(addr, i))->live())
          report(cat(where, f.name, "[", static_cast<int>(i), "]' is not set", why));
    }
  });
}

void checkNeeds(Engine& e, const SceneReport& report) {
  Names present, names;
  const Names tags = tagsOf(e);
  forEachComponent(e, [&](SceneObject&, Component& c) { present.insert(c.typeName()); });
  for (auto& o : e.objects())
    if (!o->destroyed()) names.insert(o->name());
  for (const ComponentNeeds& n : SceneCheckRegistry::global().needs()) {
    if (!present.count(n.component)) continue;
    for (const SceneNeed& need : n.needs) {
      const bool object = need.kind == SceneNeed::Kind::ObjectName;
      if ((object ? names : tags).count(need.value)) continue;
      report(cat(n.component, " needs an object ", object ? "named" : "tagged", " \"", need.value,
                 "\"; the scene has none"));
    }
  }
}

std::string shortSource(std::string_view source) {
  return source.size() > 40 ? std::string(source.substr(0, 37)) + "..." : std::string(source);
}

// A clip whose every sample is below one step of 16-bit sound plays nothing a player
// could hear. Stand-ins for missing files are silent too; the loader reported those.
void checkSilentSounds(Engine& e, const SceneReport& report) {
  constexpr float kInaudible = 1.0f / 32768.0f;
  e.assets().forEachLoaded([&](std::string_view kind, std::string_view source, const Asset& a) {
    if (kind != AudioClip::kAssetKind) return;
    const auto& clip = static_cast<const AudioClip&>(a);
    if (!clip.placeholder() && clip.peak() < kInaudible) report(cat("sound '", shortSource(source), "' is silent"));
  });
}

// A texture that could not be loaded draws as a magenta placeholder. The loader names
// the file once; this names what would draw it (renderers, UI images, the pictures a
// component swaps in), one line per texture however many use it.
void checkPlaceholderTextures(Engine& e, const SceneReport& report) {
  std::map<const void*, std::string> placeholders;
  e.assets().forEachLoaded([&](std::string_view kind, std::string_view source, const Asset& a) {
    if (kind == Texture::kAssetKind && static_cast<const Texture&>(a).isPlaceholder())
      placeholders.emplace(&a, shortSource(source));
  });
  if (placeholders.empty()) return;
  struct Users {
    const void* texture;
    std::string first;
    int more = -1;
  };
  std::vector<Users> found;  // in scene order
  auto use = [&](const RefBase& ref, const std::string& who) {
    if (!ref.live() || !placeholders.count(ref.raw())) return;
    auto it = std::find_if(found.begin(), found.end(), [&](const Users& u) { return u.texture == ref.raw(); });
    if (it == found.end()) it = found.insert(found.end(), {ref.raw(), who});
    ++it->more;
  };
  forEachComponent(e, [&](SceneObject& o, Component& c) {
    for (const FieldInfo& f : c.type().fields) {
      const std::string who = cat(c.typeName(), ".", f.name, " on \"", o.path(), "\"");
      void* addr = f.address(c);
      if (f.type->kind == FieldKind::AssetRef) {
        use(*static_cast<RefBase*>(addr), who);
      } else if (f.type->kind == FieldKind::List && f.type->element->kind == FieldKind::AssetRef) {
        for (std::size_t i = 0, n = f.type->listSize(addr); i < n; ++i)
          use(*static_cast<RefBase*>(f.type->listAt(addr, i)), who);
      }
    }
  });
  for (const Users& u : found)
    report(cat(u.first, " draws the missing-texture placeholder for '", placeholders[u.texture], "'",
               u.more > 0 ? cat(" (and ", u.more, " more)") : std::string()));
}

// A skinned mesh needs every joint its mesh was bound to: one left out, or a model
// whose skin the scene changed, would draw the mesh torn.
void checkSkinnedMeshes(Engine& e, const SceneReport& report) {
  forEachComponent(e, [&](SceneObject& o, Component& c) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&c);
    if (!skinned) return;
    const std::string problem = skinned->problem();
    if (!problem.empty()) report(cat("SkinnedMeshRenderer on \"", o.path(), "\": ", problem));
  });
}

}  // namespace

void runStaticSceneChecks(Engine& loaded, const SceneReport& report) {
  checkReferences(loaded, report);
  checkNeeds(loaded, report);
  checkSilentSounds(loaded, report);
  checkPlaceholderTextures(loaded, report);
  checkSkinnedMeshes(loaded, report);
  std::vector<const SceneCheck*> checks;
  for (const SceneCheck& c : SceneCheckRegistry::global().checks()) checks.push_back(&c);
  std::stable_sort(checks.begin(), checks.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const SceneCheck* c : checks) {
    try {
      c->run(loaded, report);
    } catch (const std::exception& e) {
      report(cat("check '", c->name, "' failed: ", e.what()));
    }
  }
}

}  // namespace hm
