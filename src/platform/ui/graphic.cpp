/*
 * Ties the names of image and text settings to their members, with enum values given by name.
 * Image and Text take in the shared Graphic fields through inherit before adding their own, while
 * Graphic is described but not registered here.
 */
#include "platform/ui/graphic.h"

namespace hm {

HM_COMPONENT(Image);
HM_COMPONENT(Text);

// tint has no entry: controls set it while running, and drawColor() multiplies it into the color
// described here.
void Graphic::describe(Describe<Graphic>& d) {
  d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::describe(Describe<Image>& d) {
  d.inherit<Graphic>()
      .field("texture", &Image::texture).optional()  // else a plain colour
      .field("fillMethod", &Image::fillMethod,
             {{"none", ImageFill::None}, {"horizontal", ImageFill::Horizontal}, {"vertical", ImageFill::Vertical},
              {"radial", ImageFill::Radial}})
      .field("fillAmount", &Image::fillAmount);
}

void Text::describe(Describe<Text>& d) {
  d.inherit<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment,
             {{"upperLeft", TextAlignment::UpperLeft}, {"upperCenter", TextAlignment::UpperCenter},
              {"upperRight", TextAlignment::UpperRight}, {"middleLeft", TextAlignment::MiddleLeft},
              {"middleCenter", TextAlignment::MiddleCenter}, {"middleRight", TextAlignment::MiddleRight},
              {"lowerLeft", TextAlignment::LowerLeft}, {"lowerCenter", TextAlignment::LowerCenter},
              {"lowerRight", TextAlignment::LowerRight}});
}

}  // namespace hm
