#pragma once
// Draws the UI canvases over the world, back to front: images (colour, texture,
// fill) and texts (a baked TrueType atlas). Screen-space canvases map canvas units to
// pixels; world-space ones are projected through their camera. Also draws the debug
// overlay text.
#include <string>
#include <string_view>
#include <vector>
#include "platform/desktop/font_atlas.h"
#include "platform/base/math.h"
#include "platform/ui/ui_module.h"

namespace hm {
class Canvas;
class Engine;
class Image;
class Log;
class Text;
}  // namespace hm

namespace hm::desktop {

class GpuCache;

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  // Needs a current GL context. A font that cannot be read is one warning in `log`;
  // texts are then drawn as blocks of the placeholder colour.
  bool init(const std::string& fontPath, Log& log, std::string& error);
  void render(Engine& engine, int width, int height, GpuCache& cache);
  // Text straight in pixels (the debug overlay), after render().
  void drawScreenText(std::string_view text, const Rect& pixels, float size, Color color, TextAlignment align,
                      int width, int height);
  int drawCalls() const { return drawCalls_; }
  bool hasFont() const { return font_.valid(); }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  // Canvas units to screen pixels for the canvas being drawn.
  struct Mapping {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;  // world space only
    Vec2 operator()(Vec2 p) const;
  };
  void begin(int width, int height);
  void use(unsigned texture, int mode);
  void quad(const Mapping& map, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c);
  void triangle(const Mapping& map, const Vec2 p[3], const Vec2 uv[3], Color c);
  void flush();
  void drawImage(const Mapping& map, const Image& image, const Rect& area, GpuCache& cache);
  void drawText(const Mapping& map, const Text& text, const Rect& area);
  void glyphs(const Mapping& map, Color c);

  unsigned program_ = 0, vao_ = 0, vbo_ = 0, fontTexture_ = 0, white_ = 0;
  int uScreen_ = -1, uTex_ = -1, uMode_ = -1;
  unsigned boundTexture_ = 0;
  int boundMode_ = -1;
  FontAtlas font_;
  std::vector<Vertex> vertices_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<UiElement> elements_;
  std::vector<Canvas*> canvases_;
  int drawCalls_ = 0;
};

}  // namespace hm::desktop
