// Reading glTF 2.0 files into a Model (see model.h for what is kept and how the
// file's right-handed space becomes the world's). tinygltf parses the file; every
// index and byte range it hands over is checked here before it is used.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include "platform/anim/animation_clip.h"
#include "platform/base/text.h"
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"
#include "platform/render/mesh.h"
#include "platform/render/model.h"
#include "platform/render/texture.h"

namespace hm {

namespace {

// Roots count as level 1, so a chain of 256 nodes passes and one of 257 is refused.
constexpr int kMaxNodeDepth = 256;

// Thrown by the checks below as soon as something in the file does not hold. Model::read catches
// it and turns its text into the error string, so it does not leave this importer.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void bad(const std::string& why) { throw Bad(why); }

// The mirror that takes the file's space to the world's: x -> -x.
Vec3 mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
// A mirror in x keeps turns about x and reverses those about y and z. The constructor takes w
// first: a 90 degree turn about y, (0.707, 0, 0.707, 0), becomes (0.707, 0, -0.707, 0), which is
// -90 degrees.
Quat mirror(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
glm::mat4 mirror(const glm::mat4& m) {
  const glm::mat4 s = glm::scale(glm::mat4(1.0f), Vec3(-1, 1, 1));
  // s is its own inverse: the right one takes a world point back to file space, m acts there, and
  // the left one mirrors the result. A translation of (1, 2, 3) becomes (-1, 2, 3), while the
  // diagonal keeps its signs.
  return s * m * s;
}

// ---- file access for tinygltf: only files inside the content folder ----

struct FileContext {
  // Borrowed, not owned; tinygltf hands the context back to the callbacks as their user pointer.
  AssetStore* store;
};

bool anyFileExists(const std::string&, void*) { return true; }  // the read says what is missing
std::string keepPath(const std::string& path, void*) { return path; }  // no ~ or $VAR expansion
bool readContentFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  auto* ctx = static_cast<FileContext*>(user);
  std::string bytes, error;
  if (!ctx->store->read(path, bytes, error)) {  // only files inside the content folder
    // The newline ends the message, so that firstLine() can later separate it from whatever
    // tinygltf appends.
    if (err) *err += error + "\n";
    return false;
  }
  out->assign(bytes.begin(), bytes.end());
  return true;
}
bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are not written\n";
  return false;
}

// Images are decoded here (through the engine's own image decoder) into textures
// kept per image index; a picture that cannot be decoded is a placeholder and a
// warning, not a failed model.
struct ImageContext {
  // Keyed by the file's image index, because textures name their image by that index and several
  // may name the same one.
  std::map<int, std::unique_ptr<Texture>> decoded;
  std::vector<std::string> problems;
};

bool decodeForModel(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void* user) {
  auto* ctx = static_cast<ImageContext*>(user);
  auto t = std::make_unique<Texture>();
  std::string error;
  // The size is tested before the cast: a negative one would turn into a huge std::size_t. When
  // decodeImage is skipped, error stays empty and the message says "no data".
  if (size <= 0 || !decodeImage(bytes, static_cast<std::size_t>(size), *t, error)) {
    ctx->problems.push_back(cat("image ", index, image->name.empty() ? "" : " '" + image->name + "'",
                                " cannot be decoded: ", error.empty() ? "no data" : error));
    // The placeholder fills the slot, and returning true below lets tinygltf go on with the rest
    // of the file.
    t = Texture::placeholder();
  }
  // tinygltf's image only learns the size; the pixels stay in the context, where readMaterials()
  // picks them up.
  image->width = t->width();
  image->height = t->height();
  ctx->decoded[index] = std::move(t);
  return true;
}

// Cuts a loader message down to something that fits one line of log: leading blank lines go, and
// so do spaces and full stops at the end. "\nBad token. \nmore" gives "Bad token"; a text of
// nothing but white space gives an empty string.
std::string firstLine(const std::string& s) {
  std::size_t start = s.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return {};
  std::size_t end = s.find_first_of("\r\n", start);
  std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
  while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.pop_back();
  return line;
}

// ---- accessors ----

struct View {
  // Points into a buffer of the tinygltf model, so a View must not outlive that model or a change
  // to its buffers.
  const unsigned char* data = nullptr;
  // stride is the distance in bytes from one element to the next; count is in elements, not
  // components.
  std::size_t stride = 0, count = 0;
  int componentType = 0, components = 0;
  bool normalized = false;
};

const char* typeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return "SCALAR";
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    case TINYGLTF_TYPE_MAT4: return "MAT4";
    default: return "another type";
  }
}

// The bytes of accessor `index`, all inside their buffer, of one of `types`.
View accessor(const tinygltf::Model& g, int index, std::initializer_list<int> types, const std::string& what) {
  // The negative test comes first, as the cast would turn -1 into a very large index. The same
  // pattern guards the buffer view and the buffer below.
  if (index < 0 || static_cast<std::size_t>(index) >= g.accessors.size())
    bad(cat(what, ": accessor ", index, " is out of range (the file has ", g.accessors.size(), ")"));
  const tinygltf::Accessor& a = g.accessors[static_cast<std::size_t>(index)];
  const std::string where = cat(what, ": accessor ", index);
  if (std::find(types.begin(), types.end(), a.type) == types.end()) bad(where + " has the wrong type " + typeName(a.type));
  if (a.sparse.isSparse) bad(where + " is sparse (not supported)");
  if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g.bufferViews.size())
    bad(cat(where, ": buffer view ", a.bufferView, " is out of range"));
  const tinygltf::BufferView& bv = g.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= g.buffers.size())
    bad(cat(where, ": buffer ", bv.buffer, " is out of range"));
  const tinygltf::Buffer& buf = g.buffers[static_cast<std::size_t>(bv.buffer)];
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  // tinygltf answers -1 for types it does not know, which must be caught before the casts to
  // std::size_t.
  if (componentSize <= 0 || components <= 0) bad(where + " has an unknown component type");
  const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
  // A byteStride of 0 means tightly packed: for a VEC3 of floats the stride is then 4 * 3 = 12
  // bytes.
  const std::size_t stride = bv.byteStride ? bv.byteStride : element;
  if (stride < element) bad(where + ": its elements overlap (stride below their size)");
  // With a count of 0 the count - 1 below would wrap round. Callers also rely on at least one
  // element, as when readAnimations() takes the last key time.
  if (a.count == 0) bad(where + " is empty");
  // Written as a subtraction because byteOffset + byteLength could wrap; the first test ensures
  // that the subtraction itself does not.
  if (bv.byteOffset > buf.data.size() || bv.byteLength > buf.data.size() - bv.byteOffset)
    bad(cat(where, ": buffer view ", a.bufferView, " runs past the end of its buffer (",
            buf.data.size(), " bytes; is the buffer missing?)"));
  // The last element needs only its own bytes, not a full stride. Three 12-byte positions at
  // stride 32 from offset 0 need 32 * 2 + 12 = 76 bytes, not 96.
  const std::size_t need = a.byteOffset + stride * (a.count - 1) + element;
  // The count test bounds stride * (count - 1) by the view's length, so a huge count cannot make
  // that product wrap to a small number.
  if (a.count > bv.byteLength / stride + 1 || need > bv.byteLength)
    bad(cat(where, " runs past the end of buffer view ", a.bufferView));
  View v;
  v.data = buf.data.data() + bv.byteOffset + a.byteOffset;
  v.stride = stride;
  v.count = a.count;
  v.componentType = a.componentType;
  v.components = components;
  v.normalized = a.normalized;
  return v;
}

template <class T>
T load(const unsigned char* p) {
  T v;
  // Copied rather than cast, since p need not be aligned for T. The bytes are taken in the host's
  // own order.
  std::memcpy(&v, p, sizeof v);
  return v;
}

float readFloat(const View& v, std::size_t i, int c) {
  const unsigned char* p = v.data + i * v.stride;
  // Integers are scaled as normalized values whether or not the accessor says so; requireFloats()
  // has to run first to refuse plain integers.
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return load<float>(p + 4 * c);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(p[c]) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return static_cast<float>(load<std::uint16_t>(p + 2 * c)) / 65535.0f;
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      // Signed types have one more step below zero: -128 / 127 is about -1.008, so the result is
      // held at -1.
      return std::max(static_cast<float>(static_cast<std::int8_t>(p[c])) / 127.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return std::max(static_cast<float>(load<std::int16_t>(p + 2 * c)) / 32767.0f, -1.0f);
    default: return 0;
  }
}

std::uint32_t readUint(const View& v, std::size_t i, int c) {
  const unsigned char* p = v.data + i * v.stride;
  // Signed and float components would read as 0 here, so callers run requireUints() first.
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return load<std::uint16_t>(p + 2 * c);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return load<std::uint32_t>(p + 4 * c);
    default: return 0;
  }
}

void requireFloats(const View& v, const std::string& what, bool normalizedToo) {
  const bool isFloat = v.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  // 32-bit integers are left out even when marked normalized, because readFloat() has no case for
  // them and would return 0.
  const bool isNormalized = v.normalized && v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT &&
                            v.componentType != TINYGLTF_COMPONENT_TYPE_INT;
  if (!isFloat && !(normalizedToo && isNormalized)) bad(what + " must hold floats");
  // Only stored floats can be NaN or infinite; scaled integers need no such scan. Once this
  // passes, later code can compare and accumulate these values without meeting NaN.
  if (isFloat)
    for (std::size_t i = 0; i < v.count; ++i)
      for (int c = 0; c < v.components; ++c)
        if (!std::isfinite(readFloat(v, i, c))) bad(what + " holds a value that is not a finite number");
}

void requireUints(const View& v, const std::string& what) {
  if (v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    bad(what + " must hold unsigned integers");
}

template <class T>
const T& at(const std::vector<T>& list, int index, const char* what, const std::string& from) {
  // A missing reference is -1 in tinygltf and fails here too. Several callers drop the returned
  // reference and use the call just for this check.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    bad(cat(from, ": ", what, " ", index, " is out of range (the file has ", list.size(), ")"));
  return list[static_cast<std::size_t>(index)];
}

// ---- the reader ----

class Reader {
 public:
  // Keeps references to its arguments, so they must live as long as the reader does.
  Reader(const tinygltf::Model& g, Model& out, ImageContext& images) : g_(g), out_(out), images_(images) {}

  // The order matters. readNodes() settles parents, final names and reached_, which the skins and
  // animations look up; readSkins() then needs the nodes' mesh and skin numbers to build the
  // meshes.
  void read() {
    readMaterials();
    readNodes();
    readSkins();
    readAnimations();
  }

 private:
  void readMaterials() {
    // Indexed like the file's textures. An entry without a source image stays null, and a material
    // that names it is left without a texture.
    std::vector<Texture*> textures(g_.textures.size(), nullptr);
    for (std::size_t i = 0; i < g_.textures.size(); ++i) {
      const tinygltf::Texture& t = g_.textures[i];
      const std::string what = cat("texture ", i);
      if (t.source < 0) continue;
      at(g_.images, t.source, "image", what);
      auto it = images_.decoded.find(t.source);
      // Wrap and filter live in the Texture itself, and two textures may show one image through
      // different samplers, so each takes its own copy.
      std::unique_ptr<Texture> copy =
          it != images_.decoded.end() ? std::make_unique<Texture>(*it->second) : Texture::placeholder();
      if (t.sampler >= 0) {
        const tinygltf::Sampler& s = at(g_.samplers, t.sampler, "sampler", what);
        // Only wrapS is read, for both directions, and mirrored repeat becomes plain Repeat.
        copy->wrap = s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? TextureWrap::Clamp : TextureWrap::Repeat;
        copy->filter = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? TextureFilter::Point : TextureFilter::Bilinear;
      }
      // The model takes ownership; the raw pointer kept here is for the materials.
      textures[i] = out_.own(std::move(copy));
    }
    for (std::size_t i = 0; i < g_.materials.size(); ++i) {
      const tinygltf::Material& m = g_.materials[i];
      MaterialValues v;
      const auto& f = m.pbrMetallicRoughness.baseColorFactor;
      // Alpha counts only for blended materials: a factor of (1, 1, 1, 0.5) on an OPAQUE one gives
      // alpha 1.
      if (f.size() == 4) v.color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                    m.alphaMode == "BLEND" ? static_cast<float>(f[3]) : 1.0f};
      const int tex = m.pbrMetallicRoughness.baseColorTexture.index;
      if (tex >= 0) {
        at(g_.textures, tex, "texture", cat("material ", i));
        v.mainTexture = textures[static_cast<std::size_t>(tex)];
      }
      out_.materials.push_back(v);
    }
  }

  void readNodes() {
    const std::size_t n = g_.nodes.size();
    // Sized in one go, because a node writes its index into children that may come later in the
    // list, and the references taken below must stay valid.
    out_.nodes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const tinygltf::Node& src = g_.nodes[i];
      ModelNode& node = out_.nodes[i];
      const std::string what = cat("node ", i);
      node.name = src.name.empty() ? cat("node", i) : src.name;
      std::replace(node.name.begin(), node.name.end(), '/', '_');  // paths split on '/'
      std::replace(node.name.begin(), node.name.end(), ':', '_');  // and overrides on ':'
      if (src.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the 16 numbers go over in order.
        for (int k = 0; k < 16; ++k) glm::value_ptr(m)[k] = static_cast<float>(src.matrix[static_cast<std::size_t>(k)]);
        decompose(mirror(m), node, what);
      } else {
        if (src.translation.size() == 3)
          node.position = mirror(Vec3(src.translation[0], src.translation[1], src.translation[2]));
        if (src.rotation.size() == 4) {
          // The file has x, y, z, w, but the constructor wants w first.
          const Quat q(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                       static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2]));
          // Normalizing a zero quaternion would give NaN. Writing the test as a negation makes a
          // NaN in the file fail it too.
          if (!(glm::dot(q, q) > 1e-8f)) bad(what + ": its rotation is not a rotation");
          node.rotation = mirror(glm::normalize(q));
        }
        // Scale is not mirrored: the two sign changes of the mirror cancel on the diagonal.
        if (src.scale.size() == 3) node.scale = Vec3(src.scale[0], src.scale[1], src.scale[2]);
      }
      // Stands after both branches, so it covers transforms from a matrix as well as separate
      // parts.
      if (!finite(node.position) || !finite(node.scale)) bad(what + ": its transform is not finite");
      // For now this is the file's mesh index; readSkins() replaces it with an index into the
      // model's meshes for the nodes in the scene.
      if (src.mesh >= 0) node.mesh = src.mesh;
      if (src.skin >= 0) node.skin = src.skin;
      if (src.mesh >= 0) at(g_.meshes, src.mesh, "mesh", what);
      if (src.skin >= 0) at(g_.skins, src.skin, "skin", what);
      for (int c : src.children) {
        at(g_.nodes, c, "child node", what);
        ModelNode& child = out_.nodes[static_cast<std::size_t>(c)];
        // A child listed twice is caught by its parent being set already. A node naming itself has
        // no parent yet at that moment, so it needs the second test.
        if (child.parent >= 0 || c == static_cast<int>(i)) bad(cat(what, ": node ", c, " has two parents"));
        child.parent = static_cast<int>(i);
        node.children.push_back(c);
      }
    }
    // The scene's nodes, or every node without a parent when the file has no scene.
    if (!g_.scenes.empty()) {
      // Without a default scene the first one is taken; other scenes in the file are not read.
      const int s = g_.defaultScene >= 0 ? g_.defaultScene : 0;
      for (int r : at(g_.scenes, s, "scene", "the file").nodes) {
        at(g_.nodes, r, "node", cat("scene ", s));
        if (out_.nodes[static_cast<std::size_t>(r)].parent >= 0) bad(cat("scene ", s, ": node ", r, " is not a root"));
        out_.roots.push_back(r);
      }
    } else {
      for (std::size_t i = 0; i < n; ++i)
        if (out_.nodes[i].parent < 0) out_.roots.push_back(static_cast<int>(i));
    }
    // Every node reached once from the roots (a cycle has no root and is never reached).
    // Instances are built recursively, so the tree's depth is bounded.
    reached_.assign(n, false);
    // An explicit stack, so a very deep file meets the depth check instead of exhausting the call
    // stack.
    std::vector<std::pair<int, int>> stack;  // node, depth
    for (int r : out_.roots) stack.emplace_back(r, 1);
    while (!stack.empty()) {
      const auto [i, depth] = stack.back();
      stack.pop_back();
      // Each node has at most one parent by now, so this happens when a scene lists the same root
      // twice.
      if (reached_[static_cast<std::size_t>(i)]) bad(cat("node ", i, " is reached twice"));
      if (depth > kMaxNodeDepth) bad(cat("nodes nest deeper than ", kMaxNodeDepth, " levels"));
      reached_[static_cast<std::size_t>(i)] = true;
      for (int c : out_.nodes[static_cast<std::size_t>(i)].children) stack.emplace_back(c, depth + 1);
    }
    // Roots count as siblings of each other. The names must be settled before readAnimations(),
    // which builds its curve paths from them.
    uniqueSiblingNames(out_.roots);
    for (ModelNode& node : out_.nodes) uniqueSiblingNames(node.children);
  }

  static bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  // Children are found by name, so two siblings of one name would be one to a path.
  void uniqueSiblingNames(const std::vector<int>& ids) {
    std::map<std::string, int> seen;
    for (int id : ids) {
      std::string& name = out_.nodes[static_cast<std::size_t>(id)].name;
      int& count = seen[name];
      // name refers to the node's own string, while count was looked up under the old name. Three
      // siblings "Arm" become "Arm", "Arm.1" and "Arm.2".
      if (count++ > 0) name = cat(name, ".", count - 1);
    }
  }

  static void decompose(const glm::mat4& m, ModelNode& node, const std::string& what) {
    node.position = Vec3(m[3]);
    Vec3 cols[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
    for (int k = 0; k < 3; ++k) node.scale[k] = length(cols[k]);
    // A negative determinant means the matrix mirrors, which a rotation cannot express, so the
    // sign goes to the x scale. For diag(-2, 3, 1) the lengths are (2, 3, 1), x becomes -2, and
    // dividing the columns leaves the identity.
    if (glm::dot(cross(cols[0], cols[1]), cols[2]) < 0) node.scale.x = -node.scale.x;
    for (int k = 0; k < 3; ++k) {
      // The columns are divided by these lengths next, so a zero one has to stop here. The
      // absolute value is needed because x may have just turned negative, and the negated test
      // also catches NaN.
      if (!(std::abs(node.scale[k]) > 1e-8f)) bad(what + ": its matrix squashes it flat");
      cols[k] /= node.scale[k];
    }
    node.rotation = glm::normalize(glm::quat_cast(glm::mat3(cols[0], cols[1], cols[2])));
  }

  void readSkins() {
    for (std::size_t i = 0; i < g_.skins.size(); ++i) {
      const tinygltf::Skin& s = g_.skins[i];
      const std::string what = cat("skin ", i, s.name.empty() ? "" : " '" + s.name + "'");
      if (s.joints.empty()) bad(what + " has no joints");
      if (s.joints.size() > static_cast<std::size_t>(Model::kMaxJoints))
        bad(cat(what, " has ", s.joints.size(), " joints; at most ", Model::kMaxJoints, " are drawn"));
      ModelSkin skin;
      skin.name = s.name;
      for (int j : s.joints) {
        at(g_.nodes, j, "joint node", what);
        // reached_ comes from the walk in readNodes(): a joint outside the trees of the chosen
        // roots is refused.
        if (!reached_[static_cast<std::size_t>(j)]) bad(cat(what, ": joint node ", j, " is not in the scene"));
        skin.joints.push_back(j);
      }
      // glTF lets a skin leave these matrices out and takes the identity for them.
      std::vector<glm::mat4> inverse(s.joints.size(), glm::mat4(1.0f));
      if (s.inverseBindMatrices >= 0) {
        const View v = accessor(g_, s.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, what + " inverse bind matrices");
        requireFloats(v, what + " inverse bind matrices", false);
        // More matrices than joints are accepted, and the surplus is not read.
        if (v.count < inverse.size()) bad(what + ": fewer inverse bind matrices than joints");
        for (std::size_t k = 0; k < inverse.size(); ++k) {
          glm::mat4 m;
          for (int c = 0; c < 16; ++c) glm::value_ptr(m)[c] = readFloat(v, k, c);
          // These need the same mirror as the nodes. In (s * J * s) * (s * B * s) the inner pair
          // cancels, so joint times inverse bind is the mirrored original product.
          inverse[k] = mirror(m);
        }
      }
      out_.skins.push_back(std::move(skin));
      // Stays in step with out_.skins: both are indexed by skin number.
      inverseBind_.push_back(std::move(inverse));
    }
    // Meshes, one model mesh per (mesh, skin) pair that a node of the scene uses.
    std::map<std::pair<int, int>, int> made;
    for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
      ModelNode& node = out_.nodes[i];
      if (node.mesh < 0 || !reached_[i]) continue;
      // The skin is part of the key because the bind poses and the joint check depend on it. Nodes
      // using (0, -1), (0, 0) and (0, 0) yield two model meshes, the second of them shared.
      auto key = std::make_pair(node.mesh, node.skin);
      auto it = made.find(key);
      if (it == made.end()) {
        out_.meshes.push_back(readMesh(node.mesh, node.skin));
        it = made.emplace(key, static_cast<int>(out_.meshes.size() - 1)).first;
      }
      node.mesh = it->second;
    }
  }

  ModelMesh readMesh(int index, int skin) {
    const tinygltf::Mesh& src = g_.meshes[static_cast<std::size_t>(index)];
    ModelMesh mesh;
    mesh.name = src.name.empty() ? cat("mesh", index) : src.name;
    const std::string what = cat("mesh ", index, src.name.empty() ? "" : " '" + src.name + "'");
    if (src.primitives.empty()) bad(what + " has no primitives");
    for (std::size_t p = 0; p < src.primitives.size(); ++p) {
      const tinygltf::Primitive& prim = src.primitives[p];
      const std::string pw = cat(what, " primitive ", p);
      // -1 is tinygltf's value for a mode that was not set, and glTF's default mode is triangles.
      if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
        bad(cat(pw, ": mode ", prim.mode, " is not triangles (only triangles are drawn)"));
      auto m = std::make_unique<Mesh>();
      auto attr = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
      };
      const int posIndex = attr("POSITION");
      if (posIndex < 0) bad(pw + " has no POSITION");
      const View pos = accessor(g_, posIndex, {TINYGLTF_TYPE_VEC3}, pw + " POSITION");
      requireFloats(pos, pw + " POSITION", false);
      const std::size_t n = pos.count;
      // A vertex uses one index for all its attributes, so a shorter array would be read past its
      // end and a longer one would not match.
      auto sameCount = [&](const View& v, const char* name) {
        if (v.count != n) bad(cat(pw, " ", name, " has ", v.count, " values for ", n, " positions"));
      };
      m->positions.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        m->positions[i] = mirror(Vec3(readFloat(pos, i, 0), readFloat(pos, i, 1), readFloat(pos, i, 2)));
      if (int a = attr("NORMAL"); a >= 0) {
        const View v = accessor(g_, a, {TINYGLTF_TYPE_VEC3}, pw + " NORMAL");
        // Unlike positions, normals may come as normalized integers; they are brought back to unit
        // length below.
        requireFloats(v, pw + " NORMAL", true);
        sameCount(v, "NORMAL");
        m->normals.resize(n);
        for (std::size_t i = 0; i < n; ++i)
          m->normals[i] = normalizedOrZero(mirror(Vec3(readFloat(v, i, 0), readFloat(v, i, 1), readFloat(v, i, 2))));
      }
      // Filled with zeros first, so a primitive without texture coordinates still has one pair per
      // vertex.
      m->uvs.assign(n, Vec2(0));
      if (int a = attr("TEXCOORD_0"); a >= 0) {
        const View v = accessor(g_, a, {TINYGLTF_TYPE_VEC2}, pw + " TEXCOORD_0");
        requireFloats(v, pw + " TEXCOORD_0", true);
        sameCount(v, "TEXCOORD_0");
        // glTF counts v from the top of the image and here it rises from the bottom: (0.25, 0)
        // becomes (0.25, 1).
        for (std::size_t i = 0; i < n; ++i) m->uvs[i] = {readFloat(v, i, 0), 1.0f - readFloat(v, i, 1)};
      }
      if (int a = attr("COLOR_0"); a >= 0) {
        const View v = accessor(g_, a, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, pw + " COLOR_0");
        requireFloats(v, pw + " COLOR_0", true);
        sameCount(v, "COLOR_0");
        // Without COLOR_0 the array stays empty. Three-component colours get an alpha of 1.
        m->colors.resize(n);
        for (std::size_t i = 0; i < n; ++i)
          m->colors[i] = {readFloat(v, i, 0), readFloat(v, i, 1), readFloat(v, i, 2),
                          v.components == 4 ? readFloat(v, i, 3) : 1.0f};
      }
      const int jointsIndex = attr("JOINTS_0"), weightsIndex = attr("WEIGHTS_0");
      // On a node without a skin these attributes are ignored, so an incomplete pair does no harm
      // there.
      if (skin >= 0 && (jointsIndex < 0) != (weightsIndex < 0)) bad(pw + " has JOINTS_0 or WEIGHTS_0 without the other");
      if (skin >= 0 && jointsIndex >= 0) readSkinning(*m, jointsIndex, weightsIndex, skin, pw);
      // Comes after the positions, whose number bounds the indices, and before
      // recalculateNormals(), which needs the triangles in their final winding.
      readIndices(*m, prim.indices, pw);
      if (m->normals.empty()) m->recalculateNormals();
      m->recalculateBounds();
      ModelPrimitive mp;
      // The model owns the mesh; the primitive only points to it.
      mp.mesh = out_.own(std::move(m));
      if (prim.material >= 0) {
        at(g_.materials, prim.material, "material", pw);
        mp.material = prim.material;
      }
      mesh.primitives.push_back(mp);
    }
    return mesh;
  }

  void readSkinning(Mesh& m, int jointsIndex, int weightsIndex, int skin, const std::string& pw) {
    const std::size_t n = m.positions.size();
    const View j = accessor(g_, jointsIndex, {TINYGLTF_TYPE_VEC4}, pw + " JOINTS_0");
    requireUints(j, pw + " JOINTS_0");
    const View w = accessor(g_, weightsIndex, {TINYGLTF_TYPE_VEC4}, pw + " WEIGHTS_0");
    requireFloats(w, pw + " WEIGHTS_0", true);
    if (j.count != n || w.count != n) bad(pw + ": JOINTS_0 and WEIGHTS_0 need one value per position");
    const std::size_t jointCount = out_.skins[static_cast<std::size_t>(skin)].joints.size();
    m.joints.resize(n);
    m.weights.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      Vec4 weight(0);
      for (int c = 0; c < 4; ++c) {
        const std::uint32_t joint = readUint(j, i, c);
        // Negative weights count as none, so they can neither pull a vertex away from its joint
        // nor make the sum cancel out.
        weight[c] = std::max(readFloat(w, i, c), 0.0f);
        // A slot with zero weight may hold any joint number; it is set to joint 0 below rather
        // than failing the model.
        if (weight[c] > 0 && joint >= jointCount)
          bad(cat(pw, " JOINTS_0: vertex ", i, " names joint ", static_cast<unsigned long>(joint), " of a skin with ", jointCount));
        // Joint numbers are stored in a byte, so Model::kMaxJoints, which readSkins() enforces,
        // must not go above 256.
        m.joints[i][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(joint < jointCount ? joint : 0);
      }
      const float sum = weight.x + weight.y + weight.z + weight.w;
      // Scaled to add up to 1: four weights of 0.5 become 0.25 each. A vertex with no weight at
      // all follows the joint in its first slot, which also avoids dividing by zero.
      m.weights[i] = sum > 1e-6f ? weight / sum : Vec4(1, 0, 0, 0);
    }
    // In the order of the skin's joint list, which is also what the joint numbers of the vertices
    // refer to.
    m.bindPoses = inverseBind_[static_cast<std::size_t>(skin)];
  }

  void readIndices(Mesh& m, int indices, const std::string& pw) {
    const std::size_t n = m.positions.size();
    std::vector<std::uint32_t> idx;
    if (indices >= 0) {
      const View v = accessor(g_, indices, {TINYGLTF_TYPE_SCALAR}, pw + " indices");
      requireUints(v, pw + " indices");
      idx.resize(v.count);
      for (std::size_t i = 0; i < v.count; ++i) {
        idx[i] = readUint(v, i, 0);
        // Checked one by one, since the normals, the bounds and the drawing look up positions by
        // these numbers.
        if (idx[i] >= n) bad(cat(pw, ": index ", static_cast<unsigned long>(idx[i]), " is out of range (", n, " positions)"));
      }
    } else {
      // Without indices the positions are taken in order: six of them make the triangles 0 1 2 and
      // 3 4 5.
      idx.resize(n);
      for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(i);
    }
    // Must come before the swap below, which touches three entries at a time and would run past
    // the end of an incomplete triangle.
    if (idx.size() % 3 != 0) bad(cat(pw, ": ", idx.size(), " indices are not whole triangles"));
    // The mirror turns the winding; turning it back keeps the front faces in front.
    for (std::size_t t = 0; t < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
    m.indices = std::move(idx);
  }

  // The path of a node from the instance's root: "Armature/Spine".
  std::string pathOf(int node) const {
    std::string path;
    // Climbs from the node to its root, putting each name in front. It ends because callers pass
    // nodes reached from a root, and those cannot lie on a cycle.
    for (int i = node; i >= 0; i = out_.nodes[static_cast<std::size_t>(i)].parent)
      path = path.empty() ? out_.nodes[static_cast<std::size_t>(i)].name
                          : out_.nodes[static_cast<std::size_t>(i)].name + "/" + path;
    return path;
  }

  void readAnimations() {
    std::map<std::string, int> names;
    for (std::size_t a = 0; a < g_.animations.size(); ++a) {
      const tinygltf::Animation& src = g_.animations[a];
      auto clip = std::make_unique<AnimationClip>();
      std::string name = src.name.empty() ? cat("animation", a) : src.name;
      // The count goes up before it is read back, so a second clip named "walk" sees 2 and becomes
      // "walk.1".
      if (names[name]++ > 0) name = cat(name, ".", names[name] - 1);
      clip->setName(name);
      const std::string what = cat("animation ", a, " '", name, "'");
      for (std::size_t c = 0; c < src.channels.size(); ++c) {
        const tinygltf::AnimationChannel& ch = src.channels[c];
        const std::string cw = cat(what, " channel ", c);
        // Skipped before the node and sampler checks, so such a channel cannot fail the model.
        if (ch.target_path == "weights") continue;  // morph targets are not drawn
        AnimationCurve curve;
        // Numbers per key: three for positions and scales, four for a quaternion.
        int width = 3;
        if (ch.target_path == "translation") {
          curve.property = CurveProperty::Position;
        } else if (ch.target_path == "rotation") {
          curve.property = CurveProperty::QuatRotation;
          width = 4;
        } else if (ch.target_path == "scale") {
          curve.property = CurveProperty::Scale;
        } else {
          bad(cw + ": unknown target \"" + ch.target_path + "\"");
        }
        // A channel without a target node carries -1 and is refused here.
        at(g_.nodes, ch.target_node, "node", cw);
        if (!reached_[static_cast<std::size_t>(ch.target_node)]) bad(cw + ": its node is not in the scene");
        const tinygltf::AnimationSampler& s = at(src.samplers, ch.sampler, "sampler", cw);
        curve.path = pathOf(ch.target_node);
        curve.width = width;
        readKeys(curve, s, cw);
        // The clip lasts until the latest final key of its curves. back() has a value because
        // accessor() refuses empty key times.
        clip->length = std::max(clip->length, curve.times.back());
        curve.prepare();
        clip->curves.push_back(std::move(curve));
      }
      // Runs after the channels because it passes the finished length on to the clip parser.
      readExtras(src, *clip, what);
      out_.clips.push_back(std::move(clip));
    }
  }

  // Events and the wrap mode ride in the animation's extras (Blender: the action's
  // custom properties), written as in clip files: {"wrap": "loop", "events":
  // [{"time": 0.4, "call": "step", "arg": 1}]}. A clip without "wrap" plays once.
  static void readExtras(const tinygltf::Animation& src, AnimationClip& clip, const std::string& what) {
    if (src.extras_json_string.empty()) return;
    nlohmann::json extras;
    try {
      extras = jsonread::parse(src.extras_json_string);
    } catch (const LoadError& e) {
      bad(what + " extras: " + e.what());
    }
    if (!extras.is_object()) return;
    // Builds a small clip document from the two keys that matter, so that AnimationClip::parse
    // applies the same rules as for clip files. Other extras are left out and cannot upset it.
    nlohmann::json doc = {{"name", clip.name()}, {"length", clip.length}};
    for (const char* key : {"events", "wrap"})
      if (extras.contains(key)) doc[key] = extras[key];
    // Still just name and length: neither key was present, and the clip keeps its defaults.
    if (doc.size() == 2) return;
    std::string error;
    auto parsed = AnimationClip::parse(doc.dump(), what, error);
    if (!parsed) bad(error);
    // Only the events and the wrap mode are taken from the parsed clip; the curves read from the
    // channels stay.
    clip.events = std::move(parsed->events);
    clip.wrapMode = parsed->wrapMode;
  }

  void readKeys(AnimationCurve& curve, const tinygltf::AnimationSampler& s, const std::string& cw) {
    const bool cubic = s.interpolation == "CUBICSPLINE";
    // A missing interpolation counts as LINEAR, the glTF default; an unknown one fails the model.
    if (s.interpolation == "STEP") curve.step = true;
    else if (!cubic && s.interpolation != "LINEAR" && !s.interpolation.empty())
      bad(cw + ": unknown interpolation \"" + s.interpolation + "\"");
    const View in = accessor(g_, s.input, {TINYGLTF_TYPE_SCALAR}, cw + " times");
    requireFloats(in, cw + " times", false);
    const View out = accessor(g_, s.output, {curve.width == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, cw + " values");
    // Rotations may be stored as normalized integers; positions and scales must be floats.
    requireFloats(out, cw + " values", curve.width == 4);
    const std::size_t perKey = cubic ? 3 : 1;  // cubic: in-tangent, value, out-tangent
    if (out.count != in.count * perKey) bad(cat(cw, ": ", in.count, " times but ", out.count, " values"));
    for (std::size_t k = 0; k < in.count; ++k) {
      const float t = readFloat(in, k, 0);
      // Two keys may share a time, but none may go back. The k > 0 test comes first because times
      // is still empty at the first key.
      if (t < 0 || (k > 0 && t < curve.times.back())) bad(cw + ": key times must rise from 0");
      curve.times.push_back(t);
      // For cubic curves this picks the middle of each group of three and drops the tangents: key
      // 2 reads element 2 * 3 + 1 = 7, where a linear curve reads element 2.
      const std::size_t at = k * perKey + (cubic ? 1 : 0);
      if (curve.width == 4) {
        Quat q(readFloat(out, at, 3), readFloat(out, at, 0), readFloat(out, at, 1), readFloat(out, at, 2));
        if (!(glm::dot(q, q) > 1e-8f)) bad(cw + ": a key is not a rotation");
        // The same conversion as for a node's own rotation, so animated and resting poses agree.
        // The values are then stored with w last, as in the file.
        q = mirror(glm::normalize(q));
        curve.values.insert(curve.values.end(), {q.x, q.y, q.z, q.w});
      } else {
        Vec3 v(readFloat(out, at, 0), readFloat(out, at, 1), readFloat(out, at, 2));
        // Scales go over unchanged, as they do for nodes.
        if (curve.property == CurveProperty::Position) v = mirror(v);
        curve.values.insert(curve.values.end(), {v.x, v.y, v.z});
      }
    }
  }

  const tinygltf::Model& g_;
  Model& out_;
  ImageContext& images_;
  // Per node, whether the walk from the roots came to it; filled by readNodes() and read by the
  // later steps.
  std::vector<bool> reached_;
  // Mirrored inverse bind matrices, by skin and then by joint; readSkinning() copies a skin's list
  // into each mesh that uses it.
  std::vector<std::vector<glm::mat4>> inverseBind_;
};

// "models/hero/hero.gltf" gives "models/hero", and a name without a slash gives an empty string.
// tinygltf resolves the buffers and images named in the file against this folder.
std::string folderOf(const std::string& source) {
  const std::size_t slash = source.find_last_of('/');
  return slash == std::string::npos ? std::string() : source.substr(0, slash);
}

bool isBinary(const std::string& bytes) { return bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0; }

}  // namespace

// Works in two stages: tinygltf parses the bytes, calling back for files and images, and then
// Reader checks the result and fills out. On false, error says why, and out may already be partly
// filled, so the caller should not use it.
bool Model::read(AssetStore& store, const std::string& source, const std::string& bytes, Model& out,
                 std::string& error) {
  // The loader takes the length as an unsigned int; the limit of 2 GiB less one byte keeps the
  // cast below from cutting it.
  if (bytes.size() > 0x7fffffffu) {
    error = "the file is too large";
    return false;
  }
  if (isBinary(bytes)) {
    std::uint32_t declared = 0;
    // A binary file starts with a 12-byte header whose last four bytes, from offset 8, give the
    // total length. A longer file than declared is let through; a shorter one has lost its end.
    if (bytes.size() >= 12) std::memcpy(&declared, bytes.data() + 8, 4);
    if (bytes.size() < 12 || declared > bytes.size()) {
      error = cat("the file is cut short (", static_cast<unsigned long>(bytes.size()), " of ",
                  static_cast<unsigned long>(declared), " bytes)");
      return false;
    }
  }
  tinygltf::TinyGLTF loader;
  loader.SetStoreOriginalJSONForExtrasAndExtensions(true);  // for clip events
  // The loader keeps plain pointers to this and to images below, so both must stay alive while it
  // loads.
  FileContext files{&store};
  loader.SetFsCallbacks({&anyFileExists, &keepPath, &readContentFile, &refuseWrite, &files});
  ImageContext images;
  loader.SetImageLoader(&decodeForModel, &images);
  tinygltf::Model g;
  std::string err, warn;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned int>(bytes.size());
  // Images are decoded during this call, so images is complete by the time Reader looks into it.
  const bool ok = isBinary(bytes) ? loader.LoadBinaryFromMemory(&g, &err, &warn, data, size, folderOf(source))
                                  : loader.LoadASCIIFromString(&g, &err, &warn, bytes.data(), size, folderOf(source));
  if (!ok) {
    // The first line of the loader's errors is preferred, then that of its warnings, and a general
    // text when both are empty.
    error = firstLine(err);
    if (error.empty()) error = firstLine(warn);
    if (error.empty()) error = "not a glTF file";
    return false;
  }
  try {
    Reader(g, out, images).read();
  } catch (const Bad& e) {
    error = e.what();
    return false;
  }
  // Pictures that failed to decode reach the caller as warnings, on a model that otherwise loaded.
  out.warnings = std::move(images.problems);
  return true;
}

}  // namespace hm
