#pragma once
// Models: glTF 2.0 files (.glb, or .gltf with its buffers and images beside it or
// embedded) read into meshes, materials, textures, a node tree, skins and
// animation clips. A scene object with "model": "models/x.glb" gets the model's
// nodes as children (see instantiateModel).
//
// On the way in the file's right-handed space (+Z towards the viewer, the asset
// facing +Z) becomes the world's left-handed one by mirroring X: the model still
// faces +Z, and its right, glTF's -X, is the world's +X. Positions and
// translations have x negated, rotations (x, y, z, w) become (x, -y, -z, w),
// triangles turn their winding, and texture v runs bottom-up (v' = 1 - v).
//
// Supported: triangle primitives with POSITION, NORMAL (worked out when absent),
// TEXCOORD_0, COLOR_0, JOINTS_0 and WEIGHTS_0 (up to kMaxJoints joints a skin);
// the base colour factor and texture of a material (PNG or JPG, embedded or a file
// beside the model); node translation/rotation/scale or matrices; animations of
// node translation, rotation and scale, linear or step (cubic splines are played
// linear through their key values; morph-target weights are left out), with
// events and the wrap mode from the animation's extras:
// {"wrap": "loop", "events": [{"time": 0.4, "call": "step"}]} (no "wrap": once).
//
// Files that name other files (buffers, images) only reach files inside the
// content folder. A file that cannot be used is refused with one line naming it;
// the asset is then an empty model and a warning says why.
#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>
#include "platform/base/asset.h"
#include "platform/base/math.h"
#include "platform/render/material.h"

namespace hm {

class AnimationClip;
class Mesh;
class SceneObject;
class Texture;

struct ModelNode {
  std::string name;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  int parent = -1;
  std::vector<int> children;
  int mesh = -1;  // index into Model::meshes
  int skin = -1;  // index into Model::skins
};

struct ModelPrimitive {
  Mesh* mesh = nullptr;  // owned by the model
  int material = -1;     // index into Model::materials, -1 white
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;  // node indices; vertex joint i is joints[i]
};

class Model : public Asset {
 public:
  static constexpr const char* kAssetKind = "Model";
  // The most joints one skin may have: the skinning shader's uniform array.
  static constexpr int kMaxJoints = 64;

  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the nodes of the file's scene
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<MaterialValues> materials;
  // Clips by their animation's name, curves addressed from the instance's root
  // ("Armature/Spine/Neck"). The Animation on an instance plays them.
  std::vector<std::unique_ptr<AnimationClip>> clips;

  // The stand-in for a file that could not be read: no nodes, no clips.
  bool failed = false;
  // What was read but could not be used (a picture that does not decode, drawn
  // magenta): the loader logs each as a warning.
  std::vector<std::string> warnings;

  const AnimationClip* clip(std::string_view name) const;

  // Reads a .glb or .gltf held in `bytes`; `source` is its content path (it names
  // the file in messages; buffers and images are found beside it through `store`).
  // False with a one-line `error` when the file cannot be used.
  static bool read(AssetStore& store, const std::string& source, const std::string& bytes, Model& out,
                   std::string& error);

  Model();
  ~Model() override;
  // Keeps a mesh or texture that the model's parts point at.
  Mesh* own(std::unique_ptr<Mesh> m);
  Texture* own(std::unique_ptr<Texture> t);

 private:
  std::vector<std::unique_ptr<Mesh>> meshStore_;
  std::vector<std::unique_ptr<Texture>> textureStore_;
};

// Gives `root` the model's nodes as children (scene objects with their names and
// transforms; mesh renderers, or skinned-mesh renderers whose joints are the skin's
// node objects) and, when the model has clips, an Animation holding them (the
// root's own Animation if it has one). `source` is the model's content path: clips
// are taken from the store as "<source>#<clip name>" so that a scene naming one
// gets the same clip. `makeObject` makes each child object (the scene loader
// stages them; code may use Engine::createObject).
void instantiateModel(const Model& model, const std::string& source, SceneObject& root, AssetStore& store,
                      const std::function<SceneObject&(const std::string& name, SceneObject& parent)>& makeObject);

}  // namespace hm
