#pragma once
// GPU copies of meshes and textures, uploaded once and kept by asset address for the
// life of the GL context.
#include <cstdint>
#include <span>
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

// Uploads interleaved float vertices whose attributes 0, 1, ... have the float
// counts of `layout`, with their triangle indices.
GpuMesh uploadMesh(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                   std::span<const int> layout);
void releaseMesh(GpuMesh& mesh);  // deletes its GL objects; leaves it empty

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
