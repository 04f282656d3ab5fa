#pragma once
// Visible UI elements: images and texts. A graphic fills the rectangle of the UiRect
// on its object (or, without one, its parent's). Raycast targets take the touches
// that land on them, even when fully transparent (an invisible touch area).
#include <string>
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace hm {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // A multiplier the element's controls set (a pressed or disabled button); the
  // drawing uses color x tint.
  Color tint{1, 1, 1, 1};
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

  static void describe(Describe<Graphic>& d);
};

// How much of an image is drawn: fillAmount of it, from the left, the bottom or
// clockwise from the top.
enum class ImageFill { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Ref<Texture> texture;  // none: a plain coloured rectangle
  ImageFill fillMethod = ImageFill::None;
  float fillAmount = 1;

  float fill() const { return fillMethod == ImageFill::None ? 1.0f : clamp01(fillAmount); }
  static void describe(Describe<Image>& d);
};

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Labels do not take touches unless asked to, so a caption over the game view never
// swallows a tap (on a button the touch reaches the button either way).
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 14;  // canvas units
  TextAlignment alignment = TextAlignment::UpperLeft;

  static void describe(Describe<Text>& d);
};

}  // namespace hm
