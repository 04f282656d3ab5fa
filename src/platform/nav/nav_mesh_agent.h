#pragma once
// An agent that walks its object over the navigation mesh: it finds a path to its
// destination, steers along it around other agents, and turns to face where it
// goes. Each frame (in the animate step) it places the object on the mesh and turns
// it at most angularSpeed degrees a second. Moving the object in code puts the agent
// there (at the nearest point of the mesh).
//
// It walks the mesh built for its radius and height, and keeps out of shut doors.
// An agent stands still while there is no navigation mesh, while isStopped is set
// and when its speed is 0.
#include <cstdint>
#include "platform/core/component.h"
#include "platform/base/math.h"

namespace hm {

class NavWorld;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;            // metres per second at most
  float acceleration = 8;        // metres per second squared
  float angularSpeed = 120;      // degrees per second
  float stoppingDistance = 0;    // stops this far from the destination
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;          // the object's height above the mesh
  bool isStopped = false;        // keeps the path but stands
  bool updateRotation = true;

  // Walks to the point of the mesh nearest `target`. False when there is no mesh,
  // or (with a warning naming the object) when the target is not a finite point.
  bool setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  void resetPath();
  // Puts the agent at the point of the mesh nearest `position` and drops its path.
  bool warp(Vec3 position);

  bool hasPath() const { return hasPath_; }
  // A path was asked for and is being searched.
  bool pathPending() const;
  // Along the path to the destination; 0 without a path.
  float remainingDistance() const;
  Vec3 velocity() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  static void describe(Describe<NavMeshAgent>& d);

 protected:
  void onEnable() final;
  void onDisable() final;

 private:
  friend class NavWorld;
  int crowdIndex_ = -1;
  int lane_ = -1;  // which of the world's meshes it walks
  Vec3 destination_{0, 0, 0};
  bool hasPath_ = false;
  bool arrived_ = false;
  bool finalApproach_ = false;  // braking straight at the goal
  Vec3 goal_{0, 0, 0};          // where the path ends: the destination, or as near as it gets
  bool warnedPlace_ = false;
  std::uint64_t seenVersion_ = 0;
};

}  // namespace hm
