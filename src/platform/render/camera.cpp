/*
 * Maps points between screen pixels, viewport fractions, camera-local space and the world. A pixel
 * goes through pixelRect() to a viewport point, through viewportToLocal() to a local point at a
 * given depth, and then by the object's rotation and position into the world; the world-to-screen
 * methods run the same steps backwards. Both directions share tanHalfFov() and aspect(), which
 * keeps them inverse to each other. Nothing is cached, so a changed field or screen size counts
 * from the next call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/engine.h"

namespace hm {

HM_COMPONENT(Camera);

namespace {
// The near plane never sits on the eye: rays through it would have no direction.
constexpr float kMinNear = 0.01f;
constexpr float kMinDepth = 1e-6f;
}  // namespace

void Camera::describe(Describe<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("viewportRect", &Camera::viewportRect)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags,
             {{"solidColor", CameraClear::SolidColor}, {"depthOnly", CameraClear::DepthOnly},
              {"nothing", CameraClear::Nothing}})
      .field("clearColor", &Camera::clearColor)
      .field("cullingMask", &Camera::cullingMask);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(input().screenWidth());
  const float h = static_cast<float>(input().screenHeight());
  // Both edges are clamped rather than the size, so a rectangle hanging off the screen is cut, not
  // moved: x -0.25 with width 0.5 covers 0 to 0.25, or 200 of 800 pixels.
  const float x0 = clamp01(viewportRect.x), x1 = clamp01(viewportRect.x + viewportRect.z);
  const float y0 = clamp01(viewportRect.y), y1 = clamp01(viewportRect.y + viewportRect.w);
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

float Camera::tanHalfFov() const { return std::tan(fieldOfView * 0.5f * kDeg2Rad); }

Vec3 Camera::viewportToLocal(Vec2 viewport, float z) const {
  // Half the view's height at depth z. With a 90 degree field of view and z = 2 it is 2, so
  // viewport y = 1 lands at local y = 2 and y = 0.5 at 0.
  const float halfH = z * tanHalfFov();
  const float halfW = halfH * aspect();
  return {(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, z};
}

Vec2 Camera::screenToViewportPoint(Vec2 pixel) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (pixel.x - r.x) / r.width : 0.0f, r.height > 0 ? (pixel.y - r.y) / r.height : 0.0f};
}

Vec2 Camera::viewportToScreenPoint(Vec2 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

Ray Camera::screenPointToRay(Vec2 pixel) const { return viewportPointToRay(screenToViewportPoint(pixel)); }

Ray Camera::viewportPointToRay(Vec2 viewport) const {
  const Vec3 local = viewportToLocal(viewport, std::max(nearClipPlane, kMinNear));
  const Quat rot = object().rotation();
  const Vec3 offset = hm::rotate(rot, local);
  return {object().position() + offset, normalizedOrZero(offset)};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 local = hm::rotate(inverse(object().rotation()), world - object().position());
  float z = local.z;
  // A point level with the eye would divide by zero; a tiny depth of the same sign serves for the
  // division, while the returned z stays the true one.
  if (std::fabs(z) < kMinDepth) z = z < 0 ? -kMinDepth : kMinDepth;
  const float halfH = z * tanHalfFov();
  const float halfW = halfH * aspect();
  return {(local.x / halfW + 1) * 0.5f, (local.y / halfH + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToViewportPoint(world);
  const Vec2 s = viewportToScreenPoint({v.x, v.y});
  return {s.x, s.y, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  const Vec3 local = viewportToLocal({viewport.x, viewport.y}, viewport.z);
  return object().position() + hm::rotate(object().rotation(), local);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec2 v = screenToViewportPoint({screen.x, screen.y});
  return viewportToWorldPoint({v.x, v.y, screen.z});
}

glm::mat4 Camera::viewMatrix() const {
  const glm::mat4 rotation = glm::mat4_cast(inverse(object().rotation()));
  // The product works right to left: the world is first moved so that the camera sits at the
  // origin, then turned by the inverse rotation.
  return rotation * glm::translate(glm::mat4(1.0f), -object().position());
}

glm::mat4 Camera::projectionMatrix() const {
  const float near = std::max(nearClipPlane, kMinNear);
  // The projection divides by far - near, so far is held a little beyond near even when the fields
  // are equal or swapped.
  const float far = std::max(farClipPlane, near * 1.001f);
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), near, far);
}

Camera* Camera::main(const Engine& engine) {
  for (auto& o : engine.objects()) {
    if (o->name() != "Main Camera" || !o->activeInHierarchy() || o->destroyed()) continue;
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) return c;
  }
  return engine.findComponent<Camera>();
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
  std::vector<Camera*> out;
  for (Camera* c : engine.findComponents<Camera>())
    if (c->enabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace hm
