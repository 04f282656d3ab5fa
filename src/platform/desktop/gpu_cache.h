#pragma once
// GPU copies of meshes and textures, uploaded once and kept by asset address for the
// life of the GL context.
#include <unordered_map>

namespace hm {
class Mesh;
class Texture;
}  // namespace hm

namespace hm::desktop {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  bool skinned = false;  // has joint and weight attributes (4, 5)
};

class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  const GpuMesh& mesh(const Mesh& m);
  // A texture's GL name; null gives plain white.
  unsigned texture(const Texture* t);
  unsigned white();
  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, unsigned> textures_;
  unsigned white_ = 0;
};

}  // namespace hm::desktop
