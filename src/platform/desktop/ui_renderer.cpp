/*
 * Turns UI rectangles, glyphs and radial fans into coloured triangles gathered in one CPU list,
 * which goes to GL in batches. Each pass starts with begin(), which sets the GL state; use() then
 * picks the texture and shader mode, and the triangles that follow join the current batch. A batch
 * is sent when texture or mode changes and once more at the end of the pass, so things are painted
 * in the order they are submitted. init() must have succeeded before anything is drawn.
 */
#include "platform/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include "platform/desktop/gl_common.h"
#include "platform/desktop/gpu_cache.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace hm::desktop {

namespace {

// Maps pixels to clip space with y pointing up: on a screen 1280 wide, x = 0 gives -1, 640 gives 0
// and 1280 gives 1. The three locations are the attribute indices that init() sets up.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: an RGBA texture; mode 1: glyph coverage in the red channel.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform int uMode;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

constexpr Color kPlaceholder{1, 0, 1, 1};

}  // namespace

// Without a canvas the point is already in pixels, as for the debug text; without a camera the
// canvas's world coordinates are taken as pixels.
Vec2 UiRenderer::Mapping::operator()(Vec2 p) const {
  if (!canvas) return p;
  const Vec3 w = canvas->canvasToWorldPoint(p);
  if (!camera) return {w.x, w.y};
  const Vec3 s = camera->worldToScreenPoint(w);
  return {s.x, s.y};
}

// Needs the GL context still current, so the renderer has to go before its window. An id of 0 was
// never created and is skipped.
UiRenderer::~UiRenderer() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (white_) glDeleteTextures(1, &white_);
}

bool UiRenderer::init(const std::string& fontPath, Log& log, std::string& error) {
  program_ = buildProgram(kUiVertex, kUiFragment, error);
  if (!program_) return false;
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uTex_ = glGetUniformLocation(program_, "uTex");
  uMode_ = glGetUniformLocation(program_, "uMode");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets follow Vertex: position at float 0, uv at 2, colour at 4, eight floats or 32 bytes
  // in all. Reordering its fields means changing these calls too.
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  vertices_.reserve(6 * 2048);
  glyphs_.reserve(1024);
  elements_.reserve(256);
  canvases_.reserve(16);

  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  std::string fontError;
  if (bakeFont(fontPath, 48, font_, fontError)) {
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas has one byte a pixel and no row padding. With GL's default alignment of 4, a width
    // of 510 would be read as 512 bytes a row and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width, font_.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    log.warning(fontError + "; texts are drawn as blocks");
  }
  return true;
}

void UiRenderer::begin(int width, int height) {
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  // Other drawing may have bound textures since the last pass. Mode -1 matches no real mode, so
  // the first use() binds the texture and sets the uniform.
  boundTexture_ = 0;
  boundMode_ = -1;
  vertices_.clear();
}

void UiRenderer::use(unsigned texture, int mode) {
  if (texture == boundTexture_ && mode == boundMode_) return;
  // The waiting vertices belong to the old texture and mode, so they are drawn before either
  // changes.
  flush();
  boundTexture_ = texture;
  boundMode_ = mode;
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(uMode_, mode);
}

void UiRenderer::flush() {
  if (vertices_.empty()) return;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
  ++drawCalls_;
}

void UiRenderer::quad(const Mapping& map, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
  // Each corner is mapped by itself, since a canvas seen through a camera need not stay an upright
  // rectangle on screen.
  const Vec2 a = map(p0), b = map({p1.x, p0.y}), d = map(p1), e = map({p0.x, p1.y});
  auto v = [&](Vec2 p, float u, float w) { vertices_.push_back({p.x, p.y, u, w, c.r, c.g, c.b, c.a}); };
  v(a, uv0.x, uv0.y), v(b, uv1.x, uv0.y), v(d, uv1.x, uv1.y);
  v(a, uv0.x, uv0.y), v(d, uv1.x, uv1.y), v(e, uv0.x, uv1.y);
}

void UiRenderer::triangle(const Mapping& map, const Vec2 p[3], const Vec2 uv[3], Color c) {
  for (int i = 0; i < 3; ++i) {
    const Vec2 s = map(p[i]);
    vertices_.push_back({s.x, s.y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
  }
}

void UiRenderer::render(Engine& engine, int width, int height, GpuCache& cache) {
  drawCalls_ = 0;
  UiModule* ui = engine.module<UiModule>();
  if (!ui) return;
  begin(width, height);
  ui->canvases(canvases_);
  for (Canvas* canvas : canvases_) {
    Mapping map{canvas, canvas->eventCamera()};
    // A world-space canvas cannot be projected without a camera, so it is left out.
    if (canvas->renderMode == CanvasRenderMode::WorldSpace && !map.camera) continue;
    ui->elements(*canvas, elements_);
    for (const UiElement& el : elements_)
      for (auto& c : el.object->components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
          drawImage(map, *img, el.area, cache);
        else if (auto* txt = dynamic_cast<const Text*>(c.get()))
          drawText(map, *txt, el.area);
      }
  }
  // The last batch has no later use() to push it out.
  flush();
}

void UiRenderer::drawImage(const Mapping& map, const Image& image, const Rect& r, GpuCache& cache) {
  const Color c = image.drawColor();
  if (c.a <= 0) return;  // an invisible touch area
  use(cache.texture(image.texture.get()), 0);
  const float f = image.fill();
  if (f <= 0) return;
  switch (image.fillMethod) {
    case ImageFill::None:
      quad(map, r.min(), r.max(), {0, 0}, {1, 1}, c);
      return;
    case ImageFill::Horizontal:
      // The uv is cut by the same fraction as the rectangle, so the picture is uncovered rather
      // than squeezed: a fill of 0.25 on a width of 200 draws 50 units with u from 0 to 0.25.
      quad(map, r.min(), {r.x + r.width * f, r.y + r.height}, {0, 0}, {f, 1}, c);
      return;
    case ImageFill::Vertical:
      quad(map, r.min(), {r.x + r.width, r.y + r.height * f}, {0, 0}, {1, f}, c);
      return;
    case ImageFill::Radial: {
      // A fan from the centre, clockwise from the top, out to the rectangle's edge.
      constexpr int kSegments = 48;
      // The segment count grows with the fill: 0.3 gives 14.4, rounded up to 15, and a full turn
      // uses 48.
      const int n = std::max(1, static_cast<int>(std::ceil(f * kSegments)));
      auto edge = [&](float t) {
        const float ang = t * 2 * 3.14159265f;
        const Vec2 d{std::sin(ang), std::cos(ang)};
        // Stretches the direction until its larger part is 1, which puts the point on the square's
        // edge: t = 0 gives (0.5, 1), the top centre, and t = 0.125 gives the corner (1, 1).
        const float k = 1 / std::max(std::abs(d.x), std::abs(d.y));
        return Vec2(0.5f + 0.5f * d.x * k, 0.5f + 0.5f * d.y * k);
      };
      for (int i = 0; i < n; ++i) {
        // Neighbouring segments compute their common edge point with the same expression, so no
        // gap opens between them.
        const Vec2 uv[3] = {{0.5f, 0.5f}, edge(f * static_cast<float>(i) / n), edge(f * static_cast<float>(i + 1) / n)};
        Vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = {r.x + uv[k].x * r.width, r.y + uv[k].y * r.height};
        triangle(map, p, uv, c);
      }
      return;
    }
  }
}

void UiRenderer::drawText(const Mapping& map, const Text& text, const Rect& area) {
  if (text.text.empty()) return;
  layoutText(font_, text.text, static_cast<float>(text.fontSize), text.alignment, area, glyphs_);
  glyphs(map, text.drawColor());
}

void UiRenderer::glyphs(const Mapping& map, Color c) {
  if (font_.valid()) {
    use(fontTexture_, 1);
  } else {
    use(white_, 0);
    // Keeps the text's own alpha, so fading text still fades as blocks.
    c = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, c.a};
  }
  for (const GlyphQuad& g : glyphs_) quad(map, {g.x0, g.y0}, {g.x1, g.y1}, {g.u0, g.v0}, {g.u1, g.v1}, c);
}

void UiRenderer::drawScreenText(std::string_view text, const Rect& pixels, float size, Color color,
                                TextAlignment align, int width, int height) {
  // Sets the whole state again, because render() returns before begin() when there is no UI
  // module. The draw call made here adds to the count render() started.
  begin(width, height);
  layoutText(font_, text, size, align, pixels, glyphs_);
  glyphs(Mapping{}, color);
  flush();
}

}  // namespace hm::desktop
