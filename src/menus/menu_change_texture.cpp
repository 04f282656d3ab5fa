/*
 * Applies the texture picked by levelVald to the object's own mesh renderer, again on each update,
 * so a changed value shows on the next one.
 */
#include "menus/menu_change_texture.h"

#include "platform/render/mesh_renderer.h"
#include "platform/core/scene_object.h"
#include "shell/lookup.h"

namespace hm {

void ChangeTexture::update() {
  const Ref<Texture>* chosen = levelVald == 1 ? &myTexture1 : levelVald == 2 ? &myTexture2 : nullptr;
  if (!chosen) return;
  // chosen points at a Ref, so the first dereference gives the Ref and the second its texture.
  componentOn<MeshRenderer>(object(), *this, "its own object").mainTexture = &**chosen;
}

void ChangeTexture::describe(Describe<ChangeTexture>& d) {
  d.field("myTexture1", &ChangeTexture::myTexture1)
      .field("myTexture2", &ChangeTexture::myTexture2)
      .field("levelVald", &ChangeTexture::levelVald);
}

HM_COMPONENT(ChangeTexture);

}  // namespace hm
