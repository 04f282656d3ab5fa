#pragma once
// A box on its object that holds navigation agents back: while the component is
// enabled on an active object and `carving` is set, the box (center and size in the
// object's space, turned with the object about +Y) is carved out of every
// navigation mesh. A door sets `carving` while it is shut; hiding the object (a
// door's stop when the door breaks) takes the box away.
//
// `shutDoor` says what the box stands for: a door that can be opened (agents keep
// out, a route planner for someone who opens doors may cross it), or, when false,
// something nobody crosses.
#include <cstdint>
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

namespace hm {

class NavMeshObstacle : public Component {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  bool carving = true;
  bool shutDoor = true;

  // Switches the carving now (the mesh's tiles under the box are rebuilt at once).
  void setCarving(bool on);
  // The box in world space, as the meshes carve it.
  NavBox worldBox() const;
  bool isCarved() const { return id_ > 0 && applied_; }

  void update() override;
  static void describe(Describe<NavMeshObstacle>& d);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void sync();

  int id_ = 0;
  bool applied_ = false;
  NavBox placed_;
  std::uint64_t seenVersion_ = 0;
};

}  // namespace hm
