/*
 * Copies CPU meshes and textures into GL objects on first request and returns the same objects
 * afterwards. Lookups go by asset address alone, so later edits to an asset are not uploaded, and
 * its address must not pass to another asset while the cache lives. uploadMesh and releaseMesh
 * also work without the cache, for callers that own their meshes. All of it needs the GL context
 * current, the destructor included.
 */
#include "platform/desktop/gpu_cache.h"

#include <vector>
#include "platform/desktop/gl_common.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace hm::desktop {

namespace {
constexpr int kPlainLayout[] = {3, 3, 2, 4};
constexpr int kSkinnedLayout[] = {3, 3, 2, 4, 4, 4};
}  // namespace

GpuMesh uploadMesh(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                   std::span<const int> layout) {
  GpuMesh g;
  g.indexCount = static_cast<int>(indices.size());
  glGenVertexArrays(1, &g.vao);
  // The vertex array records the index buffer binding and the attribute pointers, so it must be
  // bound before them. Unbinding it at the end keeps later buffer calls from changing it.
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  int width = 0;
  for (int n : layout) width += n;
  // Attributes are packed without gaps: a layout of 3, 3, 2, 4 is 12 floats, a stride of 48 bytes,
  // with offsets 0, 12, 24 and 32.
  const GLsizei stride = static_cast<GLsizei>(width * static_cast<int>(sizeof(float)));
  std::size_t offset = 0;
  for (std::size_t a = 0; a < layout.size(); ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    glVertexAttribPointer(static_cast<GLuint>(a), layout[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(layout[a]);
  }
  glBindVertexArray(0);
  return g;
}

void releaseMesh(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  // Clearing the names makes a second release do nothing.
  g = {};
}

GpuCache::~GpuCache() {
  for (auto& [m, g] : meshes_) releaseMesh(g);
  for (auto& [t, id] : textures_) glDeleteTextures(1, &id);
  if (white_) glDeleteTextures(1, &white_);
}

// The returned reference outlives later insertions, since unordered_map does not move its elements
// when it grows.
const GpuMesh& GpuCache::mesh(const Mesh& m) {
  auto it = meshes_.find(&m);
  if (it != meshes_.end()) return it->second;
  // Interleaved position, normal, uv, colour (12 floats a vertex), and on skinned
  // meshes joints and weights (8 more).
  const bool skinned = m.skinned() && m.weights.size() == m.vertexCount();
  // A mesh whose weights do not match its vertex count falls back to the plain layout, and
  // GpuMesh::skinned records that choice for the renderer.
  const std::size_t width = skinned ? 20 : 12;
  std::vector<float> data;
  data.reserve(m.vertexCount() * width);
  for (std::size_t i = 0; i < m.vertexCount(); ++i) {
    const Vec3 p = m.positions[i];
    // Short or absent attribute arrays are filled per vertex with defaults, so the stride stays
    // the same throughout.
    const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0, 0);
    const Color c = i < m.colors.size() ? m.colors[i] : Color{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    if (skinned) {
      const auto& j = m.joints[i];
      const Vec4 w = m.weights[i];
      data.insert(data.end(), {static_cast<float>(j[0]), static_cast<float>(j[1]), static_cast<float>(j[2]),
                               static_cast<float>(j[3]), w.x, w.y, w.z, w.w});
    }
  }
  GpuMesh g = uploadMesh(data, m.indices, skinned ? std::span<const int>(kSkinnedLayout) : std::span<const int>(kPlainLayout));
  g.skinned = skinned;
  return meshes_.emplace(&m, g).first->second;
}

namespace {
unsigned upload(int w, int h, const std::uint8_t* rgba, bool repeat, bool bilinear) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (bilinear) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and none are made on this path; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return id;
}
}  // namespace

unsigned GpuCache::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, px, true, false);
  }
  return white_;
}

unsigned GpuCache::texture(const Texture* t) {
  // Null and empty textures share the white texel and get no map entry, so textureCount() leaves
  // them out.
  if (!t || t->width() <= 0 || t->height() <= 0) return white();
  auto it = textures_.find(t);
  if (it != textures_.end()) return it->second;
  const unsigned id = upload(t->width(), t->height(), t->pixels().data(), t->wrap == TextureWrap::Repeat,
                             t->filter == TextureFilter::Bilinear);
  textures_.emplace(t, id);
  return id;
}

}  // namespace hm::desktop
