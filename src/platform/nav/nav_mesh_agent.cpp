/*
 * Links a scene component to its agent in a Detour crowd kept by NavWorld. Enabling and disabling
 * adds and removes the agent; setDestination, resetPath and warp change the path flags here and
 * pass the request on to the crowd. pathPending, velocity and remainingDistance read the crowd's
 * agent back. They share crowdIndex_: while it is negative the component has no place in the
 * crowd, so requests change only its own state and the queries fall back to simple answers.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>
#include "platform/core/engine.h"
#include "platform/nav/nav_detail.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm {

HM_COMPONENT(NavMeshAgent);

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
  d.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("isStopped", &NavMeshAgent::isStopped)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .op("resetPath", &NavMeshAgent::resetPath);
}

void NavMeshAgent::onEnable() { NavWorld::of(engine()).addAgent(*this); }
void NavMeshAgent::onDisable() { NavWorld::of(engine()).removeAgent(*this); }

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null while the agent has no crowd or no index in it, so callers must check.
const dtCrowdAgent* crowdAgent(const NavMeshAgent& a, int index) {
  NavWorld::Crowd* c = NavWorld::of(a.engine()).crowdOf(a);
  return c && index >= 0 ? c->crowd->getAgent(index) : nullptr;
}

}  // namespace

// Every refusal returns before any state changes, so an earlier destination stays in force.
bool NavMeshAgent::setDestination(Vec3 target) {
  if (!finite(target)) {
    engine().log().warning(cat("NavMeshAgent on \"", object().path(), "\": destination (", target.x, ", ", target.y,
                               ", ", target.z, ") is not a finite point; refused"));
    return false;
  }
  NavWorld& nav = NavWorld::of(engine());
  nav.ensureMesh();
  const NavMesh* mesh = nav.meshForAgent(*this);
  if (!mesh) return false;
  Vec3 at;
  // Targets off the mesh are moved to the nearest floor however far away. The default KeepOut pass
  // also moves one under a shut door out from under it.
  dtPolyRef ref = mesh->detail()->nearestAnywhere(target, at);
  if (!ref) return false;
  destination_ = goal_ = at;
  hasPath_ = true;
  arrived_ = false;
  finalApproach_ = false;
  if (crowdIndex_ >= 0 && nav.crowdOf(*this)) {
    const float p[3] = {at.x, at.y, at.z};
    nav.crowdOf(*this)->crowd->requestMoveTarget(crowdIndex_, ref, p);
  }
  return true;
}

void NavMeshAgent::resetPath() {
  hasPath_ = false;
  arrived_ = false;
  finalApproach_ = false;
  NavWorld& nav = NavWorld::of(engine());
  if (crowdIndex_ >= 0 && nav.crowdOf(*this)) nav.crowdOf(*this)->crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::warp(Vec3 position) {
  NavWorld& nav = NavWorld::of(engine());
  if (!finite(position)) return false;
  nav.ensureMesh();
  const NavMesh* mesh = nav.meshForAgent(*this);
  Vec3 at;
  // Unlike setDestination, this looks only 2 m sideways and 4 m up or down; beyond that nothing
  // moves.
  if (!mesh || !mesh->detail()->nearest(position, Vec3(2, 4, 2), at)) return false;
  hasPath_ = false;
  arrived_ = false;
  finalApproach_ = false;
  // The agent leaves the crowd and is placed again below, so no corridor or speed from the old
  // spot carries over.
  if (crowdIndex_ >= 0 && nav.crowdOf(*this)) nav.crowdOf(*this)->crowd->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  lane_ = -1;
  // The object sits baseOffset above the mesh; remainingDistance takes the offset off again.
  object().setPosition(at + Vec3(0, baseOffset, 0));
  if (isActiveAndEnabled()) nav.placeAgent(*this);
  return true;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = crowdAgent(*this, crowdIndex_);
  // A path already finished, or an agent outside the crowd, has nothing to wait for.
  if (!hasPath_ || arrived_ || !ag) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = crowdAgent(*this, crowdIndex_);
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  const dtCrowdAgent* ag = crowdAgent(*this, crowdIndex_);
  Vec3 feet = object().position() - Vec3(0, baseOffset, 0);
  // Without a usable corridor the straight line to the goal has to do.
  if (!ag || arrived_ || finalApproach_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return distance(feet, goal_);
  // Along the corners of the corridor the agent follows.
  constexpr int kMax = 256;
  float corners[kMax * 3];
  int count = 0;
  const dtPathCorridor& path = ag->corridor;
  const dtNavMeshQuery* query = NavWorld::of(engine()).meshOf(*this)->detail()->query;
  query->findStraightPath(ag->npos, path.getTarget(), path.getPath(), path.getPathCount(), corners, nullptr, nullptr,
                          &count, kMax);
  float total = 0;
  Vec3 from{ag->npos[0], ag->npos[1], ag->npos[2]};
  // The first corner is the agent's own position and adds 0. Corners (0,0,0), (3,0,0), (3,0,4)
  // give 3 + 4 = 7, where the straight line is 5.
  for (int i = 0; i < count; ++i) {
    Vec3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    total += distance(from, c);
    from = c;
  }
  return total;
}

}  // namespace hm
