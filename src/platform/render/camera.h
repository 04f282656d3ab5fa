#pragma once
// A camera: where the world is seen from and how it maps to the screen.
//
// Conventions: the world is left-handed (+X right, +Y up, +Z forward) and so is view
// space: the camera looks along its own +Z. Screen points are pixels with the origin
// at the bottom-left corner; viewport points are 0..1 over the camera's rectangle.
// Depth is the distance along the camera's forward axis (negative behind it).
//
// viewMatrix() takes world points to view space (rotation and position only; the
// object's scale is ignored, as cameras are never scaled). projectionMatrix() is a
// left-handed perspective with GL clip depth: view z = near maps to NDC z = -1 and
// z = far to +1, clip w = view z.
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/base/math.h"
#include "platform/render/rect.h"

namespace hm {

class Engine;

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec4 viewportRect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
  float depth = 0;             // cameras draw in rising depth order
  CameraClear clearFlags = CameraClear::SolidColor;
  Color clearColor{0, 0, 0, 1};
  LayerMask cullingMask = LayerMask::everything();

  // The camera's rectangle in pixels (from the viewport rect and the screen size).
  Rect pixelRect() const;
  float aspect() const;  // width / height of the pixel rectangle

  // A ray from the point of the near plane under the pixel, pointing away from the
  // camera position through it.
  Ray screenPointToRay(Vec2 pixel) const;
  Ray viewportPointToRay(Vec2 viewport) const;

  // x, y in pixels (or 0..1), z = depth along forward. Points behind the camera
  // (z < 0) come out mirrored, so test z before using x and y.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  // The inverse: z is the depth along forward of the world point wanted.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec2 screenToViewportPoint(Vec2 pixel) const;
  Vec2 viewportToScreenPoint(Vec2 viewport) const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The object named "Main Camera" when it is active and has an enabled camera,
  // else the first enabled camera of an active object; null when there is none.
  static Camera* main(const Engine& engine);
  // Every enabled camera of an active object, by rising depth (then creation order).
  static std::vector<Camera*> allCameras(const Engine& engine);

  static void describe(Describe<Camera>& d);

 private:
  float tanHalfFov() const;
  Vec3 viewportToLocal(Vec2 viewport, float depth) const;  // camera-local point
};

}  // namespace hm
