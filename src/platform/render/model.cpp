/*
 * Loads model assets and builds scene objects from them. The loader turns a file into a Model, or
 * into an empty one marked failed, and logs what went wrong. instantiateModel then works in three
 * passes: Builder makes the objects and renderers down the node tree, skins are connected to the
 * finished objects, and the clips are put on the root's Animation.
 */
#include "platform/render/model.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"

namespace hm {

Model::Model() = default;
Model::~Model() = default;

Mesh* Model::own(std::unique_ptr<Mesh> m) {
  meshStore_.push_back(std::move(m));
  return meshStore_.back().get();
}

Texture* Model::own(std::unique_ptr<Texture> t) {
  textureStore_.push_back(std::move(t));
  return textureStore_.back().get();
}

// A linear search: of several clips with one name the first wins, and an unknown name gives null.
const AnimationClip* Model::clip(std::string_view name) const {
  for (auto& c : clips)
    if (c->name() == name) return c.get();
  return nullptr;
}

namespace {

std::unique_ptr<Asset> loadModel(AssetStore& store, const std::string& source, std::string&) {
  auto model = std::make_unique<Model>();
  std::string bytes, error;
  bool ok = store.read(source, bytes, error) && Model::read(store, source, bytes, *model, error);
  if (!ok) {
    store.log().warning(cat("model '", source, "': ", error, "; leaving it empty"));
    // A read that fails midway may have filled part of the model, so a fresh one replaces it.
    model = std::make_unique<Model>();
    model->failed = true;
    return model;
  }
  for (const std::string& w : model->warnings) store.log().warning(cat("model '", source, "': ", w));
  return model;
}

HM_ASSET_KIND({Model::kAssetKind, loadModel});

using MakeObject = std::function<SceneObject&(const std::string& name, SceneObject& parent)>;

struct Builder {
  const Model& model;
  const MakeObject& make;
  std::vector<SceneObject*> objects;  // by node index
  std::vector<std::pair<SkinnedMeshRenderer*, int>> skinned;  // renderer, skin index

  void node(int index, SceneObject& parent) {
    const ModelNode& n = model.nodes[static_cast<std::size_t>(index)];
    SceneObject& o = make(n.name, parent);
    objects[static_cast<std::size_t>(index)] = &o;
    o.setLocalPosition(n.position);
    o.setLocalRotation(n.rotation);
    o.setLocalScale(n.scale);
    if (n.mesh >= 0) renderers(n, o);
    // Children must form a tree: a cycle would never end, and a node reached twice would keep only
    // its last object in the index.
    for (int c : n.children) node(c, o);
  }

  // The first primitive draws on the node's object, each further one on a child.
  void renderers(const ModelNode& n, SceneObject& o) {
    const ModelMesh& mesh = model.meshes[static_cast<std::size_t>(n.mesh)];
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      const ModelPrimitive& prim = mesh.primitives[p];
      // A node "Body" with three primitives gives the objects "Body", "Body.1" and "Body.2".
      SceneObject& target = p == 0 ? o : make(cat(n.name, ".", static_cast<int>(p)), o);
      MeshRenderer* r = nullptr;
      // Both are needed: a skin on a node whose primitive has no skinned mesh still gets a plain
      // renderer.
      if (n.skin >= 0 && prim.mesh->skinned()) {
        auto& s = target.addComponent<SkinnedMeshRenderer>();
        skinned.emplace_back(&s, n.skin);
        r = &s;
      } else {
        r = &target.addComponent<MeshRenderer>();
      }
      r->mesh = prim.mesh;
      // Without a material the renderer keeps its own defaults.
      if (prim.material >= 0) {
        const MaterialValues& v = model.materials[static_cast<std::size_t>(prim.material)];
        r->color = v.color;
        r->mainTexture = v.mainTexture;
      }
    }
  }
};

}  // namespace

void instantiateModel(const Model& model, const std::string& source, SceneObject& root, AssetStore& store,
                      const MakeObject& makeObject) {
  // One slot per node, sized up front because nodes are stored by index, not in visiting order.
  // Nodes that no root reaches stay null.
  Builder b{model, makeObject, std::vector<SceneObject*>(model.nodes.size(), nullptr), {}};
  for (int r : model.roots) b.node(r, root);
  // This waits until the whole tree exists, because a joint's node may be visited after the mesh
  // that it moves. The order of joints is kept, since vertices refer to them by position.
  for (auto& [renderer, skin] : b.skinned)
    for (int j : model.skins[static_cast<std::size_t>(skin)].joints)
      renderer->joints.emplace_back() = b.objects[static_cast<std::size_t>(j)];
  if (model.clips.empty()) return;
  Animation* player = root.getComponent<Animation>();
  if (!player) player = &root.addComponent<Animation>();
  for (auto& c : model.clips) {
    std::string error;
    auto* clip = store.load<AnimationClip>(source + "#" + c->name(), error);
    if (!clip) continue;  // cannot happen: the clip is the model's own
    bool known = false;
    // An Animation already on the root may list this clip, so it is compared by pointer and not
    // added twice.
    for (auto& have : player->clips) known = known || have.get() == clip;
    if (!known) player->clips.emplace_back() = clip;
  }
}

}  // namespace hm
