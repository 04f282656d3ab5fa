/*
 * Builds navigation meshes from the level's colliders, keeps one lane (mesh, crowd, obstacle ids)
 * for each settings value asked for, and moves agents over them. A scene load marks the meshes as
 * due; rebuild drops the lanes, makes the scene's lane and places the agents again. Obstacles live
 * in one world list and are copied into each valid mesh, and agents replan when a carved one
 * changes. animate hands parameters and steering to the Detour crowds, updates them, then writes
 * the results back to the objects. An agent's lane_ and crowdIndex_ point into this state, so both
 * are cleared when lanes are dropped.
 */
#include "platform/nav/nav_world.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/nav/nav_detail.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_build.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm {

HM_MODULE(NavWorld, 40);

namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2;
constexpr float kArrived = 0.01f;  // closer than this to the goal counts as there

// Returns a pointer into `s`, so the caller writes the value through it; null means the key is
// unknown.
float* settingNamed(NavMeshSettings& s, const std::string& key) {
  if (key == "agentRadius") return &s.agentRadius;
  if (key == "agentHeight") return &s.agentHeight;
  if (key == "maxClimb") return &s.maxClimb;
  if (key == "maxSlope") return &s.maxSlope;
  if (key == "cellSize") return &s.cellSize;
  if (key == "cellHeight") return &s.cellHeight;
  if (key == "minRegionArea") return &s.minRegionArea;
  return nullptr;
}

// The scene section "navigation": build settings, every key optional.
const bool kNavigationSection = SceneSectionRegistry::global().add(
    {"navigation", [](Engine& engine, const jsonread::Json& j) {
       if (!j.is_object()) throw LoadError("the navigation settings are not an object");
       NavMeshSettings s;
       for (auto& [key, value] : j.items()) {
         float* f = settingNamed(s, key);
         if (!f) throw LoadError(cat("unknown navigation setting \"", key, "\""));
         *f = jsonread::number(value, cat("navigation setting \"", key, "\""));
       }
       // The settings are checked as a whole before they are assigned, so a section that fails
       // leaves the world's settings as they were.
       if (std::string why = s.problem(); !why.empty()) throw LoadError("navigation: " + why);
       NavWorld::of(engine).settings = s;
     }});

// NaN and infinity become `low`, as does anything below it: sane(-3, 0.01f) gives 0.01.
float sane(float v, float low) { return std::isfinite(v) ? std::max(v, low) : low; }

// Lets mesh() return a reference even when the scene's lane does not exist.
NavMesh& noMesh() {
  static NavMesh empty;
  return empty;
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = sane(a.radius, 0.01f);
  p.height = sane(a.height, 0.01f);
  p.maxAcceleration = sane(a.acceleration, 0);
  // A stopped agent stays in the crowd with a top speed of 0, so its move target is kept for when
  // it goes on.
  p.maxSpeed = a.isStopped ? 0 : sane(a.speed, 0);
  // Both ranges grow with the agent: a radius of 0.5 gives 6 metres here and 15 for the path
  // optimization.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (p.maxSpeed > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2;
  return p;
}

}  // namespace


// Agents refer to a lane by its index, so lanes are only appended or cleared all together. The
// crowd is declared after the mesh so that it is destroyed first, as it is set up on the mesh's
// data.
struct NavWorld::Lane {
  NavMeshSettings settings;
  NavMesh mesh;
  std::unique_ptr<Crowd> crowd;
  std::map<int, int> obstacleIds;  // the world's obstacle ids -> the mesh's
};

NavWorld::NavWorld(Engine& engine) : engine_(engine) {}
// Defined here, where Lane is a complete type, because destroying the unique_ptrs in lanes_ needs
// that.
NavWorld::~NavWorld() = default;

NavWorld& NavWorld::of(Engine& engine) { return *engine.module<NavWorld>(); }

// Level geometry: colliders of static objects that nothing moves.
std::vector<Vec3> NavWorld::levelTriangles() const {
  std::vector<Vec3> tris;
  for (auto& o : engine_.objects()) {
    if (!o->isStatic() || !o->activeInHierarchy() || o->destroyed()) continue;
    for (Collider* c : o->getComponents<Collider>())
      if (c->enabled() && !c->isTrigger && !dynamic_cast<CharacterController*>(c) && !c->attachedRigidbody())
        c->appendTriangles(tris);
  }
  return tris;
}

NavMeshSettings NavWorld::settingsFor(const NavMeshAgent& a) const {
  NavMeshSettings s = settings;
  s.agentRadius = sane(a.radius, 0.01f);
  s.agentHeight = sane(a.height, 0.01f);
  return s;
}

// Paths are left alone: hasPath_ and destination_ survive, and placeAgent uses them to ask for the
// way again on the new mesh.
void NavWorld::dropLanes() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->lane_ = -1;
  }
  lanes_.clear();
  ++generation_;
}

void NavWorld::buildLane(Lane& lane) {
  std::string error;
  // On failure the lane stays in the list with an invalid mesh. laneFor then finds it again
  // instead of building, which keeps the warning to one.
  if (!lane.mesh.build(levelTriangles(), lane.settings, error)) {
    engine_.log().warning(cat("navigation mesh not built: ", error, "; agents stand still"));
    return;
  }
  // Obstacles that are not carved are added too, so that setObstacleCarved finds an id to switch
  // later.
  for (const auto& [id, o] : obstacles_) lane.obstacleIds[id] = lane.mesh.addObstacle(o.box, o.carve, o.carved);
}

NavWorld::Lane* NavWorld::laneFor(const NavMeshSettings& s) {
  for (auto& lane : lanes_)
    if (lane->settings == s) return lane.get();
  if (!s.problem().empty()) return nullptr;
  lanes_.push_back(std::make_unique<Lane>());
  Lane& lane = *lanes_.back();
  lane.settings = s;
  buildLane(lane);  // tried once: a mesh that fails is not tried again until rebuild()
  return &lane;
}

bool NavWorld::rebuild() {
  // Cleared first, because placeAgent returns at once while it is set.
  needsBuild_ = false;
  dropLanes();
  // The pointer stays good while placeAgent adds lanes for other sizes: the vector may reallocate,
  // but each Lane is held by its own unique_ptr.
  Lane* scene = laneFor(settings);
  for (NavMeshAgent* a : agents_) placeAgent(*a);
  return scene && scene->mesh.valid();
}

bool NavWorld::ensureMesh() {
  if (needsBuild_) rebuild();
  return hasMesh();
}

bool NavWorld::hasMesh() const { return mesh().valid(); }

const NavMesh& NavWorld::mesh() const {
  for (auto& lane : lanes_)
    if (lane->settings == settings) return lane->mesh;
  return noMesh();
}

NavMesh* NavWorld::meshFor(const NavMeshSettings& s) {
  // A build that is still due has to run before the lane is looked up, since rebuild drops all
  // lanes and would leave the caller with a dangling pointer.
  if (s == settings) ensureMesh();
  Lane* lane = laneFor(s);
  return lane && lane->mesh.valid() ? &lane->mesh : nullptr;
}

NavMesh* NavWorld::meshForAgent(const NavMeshAgent& a) { return meshFor(settingsFor(a)); }

NavWorld::Crowd* NavWorld::crowdOf(const NavMeshAgent& a) const {
  return a.lane_ >= 0 && a.lane_ < static_cast<int>(lanes_.size()) ? lanes_[a.lane_]->crowd.get() : nullptr;
}

const NavMesh* NavWorld::meshOf(const NavMeshAgent& a) const {
  return a.lane_ >= 0 && a.lane_ < static_cast<int>(lanes_.size()) ? &lanes_[a.lane_]->mesh : nullptr;
}

void NavWorld::resetCrowd(Lane& lane) {
  lane.crowd = std::make_unique<Crowd>();
  if (!lane.crowd->crowd || !lane.crowd->crowd->init(kMaxAgents, kMaxAgentRadius, lane.mesh.detail()->mesh)) {
    engine_.log().warning("navigation agents cannot be set up; they stand still");
    lane.crowd.reset();
    return;
  }
  // Agents keep out of shut doors.
  dtQueryFilter* filter = lane.crowd->crowd->getEditableFilter(0);
  // Detour lets an agent onto a polygon that has an included flag and no excluded one, so a
  // walkable polygon that is also marked shut is closed. paramsOf leaves the filter type at 0, so
  // agents use this filter.
  filter->setIncludeFlags(nav_detail::kWalkFlag);
  filter->setExcludeFlags(nav_detail::kShutFlag);
}

int NavWorld::addObstacle(const NavBox& box, NavCarve carve, bool carved) {
  const int id = nextObstacle_++;
  obstacles_[id] = WorldObstacle{box, carve, carved};
  for (auto& lane : lanes_) {
    // An invalid mesh gets no entry in obstacleIds, and the other obstacle methods skip a lane
    // without one.
    if (!lane->mesh.valid()) continue;
    lane->obstacleIds[id] = lane->mesh.addObstacle(box, carve, carved);
    if (carved) replanAgents(*lane);
  }
  return id;
}

void NavWorld::setObstacleCarved(int id, bool carved) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end() || it->second.carved == carved) return;
  it->second.carved = carved;
  for (auto& lane : lanes_)
    if (auto m = lane->obstacleIds.find(id); m != lane->obstacleIds.end()) {
      lane->mesh.setObstacleActive(m->second, carved);
      replanAgents(*lane);
    }
}

void NavWorld::moveObstacle(int id, const NavBox& box) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end() || it->second.box == box) return;
  it->second.box = box;
  for (auto& lane : lanes_)
    if (auto m = lane->obstacleIds.find(id); m != lane->obstacleIds.end()) {
      lane->mesh.moveObstacle(m->second, box);
      // Moving a box that is not carved leaves the walkable surface as it was, so nobody needs a
      // new path.
      if (it->second.carved) replanAgents(*lane);
    }
}

void NavWorld::removeObstacle(int id) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end()) return;
  // Copied before the erase, which invalidates the iterator.
  const bool carved = it->second.carved;
  obstacles_.erase(it);
  for (auto& lane : lanes_)
    if (auto m = lane->obstacleIds.find(id); m != lane->obstacleIds.end()) {
      lane->mesh.removeObstacle(m->second);
      lane->obstacleIds.erase(m);
      if (carved) replanAgents(*lane);
    }
}

// The mesh changed under the lane's agents: those on the way somewhere (or stopped
// short of it) ask for their way again, through a door that opened or around one
// that shut.
void NavWorld::replanAgents(const Lane& lane) {
  if (!lane.crowd) return;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0 || lanes_[a->lane_].get() != &lane || !a->hasPath_) continue;
    // An agent that arrived within 5 cm of its destination, measured flat, is left standing. One
    // that arrived farther off, at the nearest point it could reach, tries again.
    if (a->arrived_ && distance(Vec3(a->goal_.x, 0, a->goal_.z), Vec3(a->destination_.x, 0, a->destination_.z)) < 0.05f)
      continue;
    Vec3 dest;
    if (dtPolyRef ref = lane.mesh.detail()->nearestAnywhere(a->destination_, dest)) {
      const float d[3] = {dest.x, dest.y, dest.z};
      lane.crowd->crowd->requestMoveTarget(a->crowdIndex_, ref, d);
      // Both flags are cleared so that steerHome judges the new path's last leg afresh instead of
      // braking towards the old goal.
      a->arrived_ = false;
      a->finalApproach_ = false;
    }
  }
}

std::optional<Vec3> NavWorld::samplePosition(Vec3 p, float maxDistance) {
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  if (!ensureMesh() || !(maxDistance > 0)) return std::nullopt;
  auto q = mesh().nearestPoint(p, Vec3(maxDistance));
  // The search extent is given per axis, so a point 0.9 off on both x and z could pass for a
  // maxDistance of 1 although it is 1.27 away.
  if (q && distance(*q, p) > maxDistance) return std::nullopt;
  return q;
}

std::vector<Vec3> NavWorld::calculatePath(Vec3 from, Vec3 to) {
  if (!ensureMesh()) return {};
  return mesh().findPath(from, to);
}

void NavWorld::addAgent(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) != agents_.end()) return;
  agents_.push_back(&a);
  a.crowdIndex_ = -1;
  a.lane_ = -1;
  if (!needsBuild_) placeAgent(a);  // before the scene's build, it waits for it
}

void NavWorld::removeAgent(NavMeshAgent& a) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
  // Has to come before the two indices are reset, as crowdOf reads lane_ and the crowd needs
  // crowdIndex_.
  if (Crowd* c = crowdOf(a); c && a.crowdIndex_ >= 0) c->crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.lane_ = -1;
}

void NavWorld::placeAgent(NavMeshAgent& a) {
  if (needsBuild_ || a.crowdIndex_ >= 0) return;
  Lane* lane = laneFor(settingsFor(a));
  if (!lane || !lane->mesh.valid()) return;
  if (!lane->crowd) resetCrowd(*lane);  // the first agent of this size
  if (!lane->crowd) return;
  SceneObject& o = a.object();
  // Noted before the search, so that after a failure animate tries again only once the object has
  // moved, not every frame.
  a.seenVersion_ = o.transformVersion();
  Vec3 at;
  Vec3 feet = o.position() - Vec3(0, a.baseOffset, 0);
  if (!lane->mesh.detail()->nearest(feet, Vec3(2, 4, 2), at)) {
    if (!a.warnedPlace_)
      engine_.log().warning(cat("NavMeshAgent on \"", o.path(), "\" is not on the navigation mesh; it stands still"));
    a.warnedPlace_ = true;
    return;
  }
  a.warnedPlace_ = false;
  a.finalApproach_ = false;
  dtCrowdAgentParams params = paramsOf(a);
  const float pos[3] = {at.x, at.y, at.z};
  int index = lane->crowd->crowd->addAgent(pos, &params);
  if (index < 0) {
    engine_.log().warning(cat("NavMeshAgent on \"", o.path(), "\": more than ", kMaxAgents, " agents; it stands still"));
    return;
  }
  a.crowdIndex_ = index;
  for (std::size_t i = 0; i < lanes_.size(); ++i)
    if (lanes_[i].get() == lane) a.lane_ = static_cast<int>(i);
  o.setPosition(at + Vec3(0, a.baseOffset, 0));
  // setPosition changed the transform; without reading the version again, animate would take this
  // for a move made in code and place the agent anew.
  a.seenVersion_ = o.transformVersion();
  // Resumes the way to the old destination after a rebuild or a move in code, as the new crowd
  // agent starts without a target.
  if (a.hasPath_ && !a.arrived_) {
    Vec3 dest;
    if (dtPolyRef ref = lane->mesh.detail()->nearestAnywhere(a.destination_, dest)) {
      const float d[3] = {dest.x, dest.y, dest.z};
      lane->crowd->crowd->requestMoveTarget(index, ref, d);
    }
  }
}

// The last straight stretch: brake at the agent's acceleration to stop on the
// destination (less the stopping distance), instead of Detour's creeping approach.
void NavWorld::steerHome(Lane& lane, NavMeshAgent& a, float dt) {
  // Works in two phases. Until the end is near, Detour steers and this only watches for the last
  // straight leg; from then on finalApproach_ stays set and this sets the velocity each frame
  // until arrive.
  if (!a.hasPath_ || a.arrived_) return;
  dtCrowd& crowd = *lane.crowd->crowd;
  const dtCrowdAgent* ag = crowd.getAgent(a.crowdIndex_);
  float accel = std::max(ag->params.maxAcceleration, 0.01f);
  float speed = ag->params.maxSpeed;
  float stop = sane(a.stoppingDistance, 0);
  if (!a.finalApproach_) {
    bool lastLeg = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners == 1 &&
                   (ag->cornerFlags[0] & DT_STRAIGHTPATH_END);
    if (!lastLeg) return;
    const float* end = ag->corridor.getTarget();  // the destination, or the nearest reachable point
    Vec3 goal{end[0], end[1], end[2]};
    float left = distance(Vec3(goal.x, 0, goal.z), Vec3(ag->npos[0], 0, ag->npos[2])) - stop;
    // Braking distance plus two radii: at speed 3.5, acceleration 8 and radius 0.5 that is 12.25 /
    // 16 + 1, about 1.77 metres.
    if (left > speed * speed / (2 * accel) + 2 * ag->params.radius) return;
    // Remembered because requestMoveVelocity below replaces the crowd's move target, so the goal
    // cannot be read from there in later frames.
    a.goal_ = goal;
    a.finalApproach_ = true;
  }
  Vec3 to{a.goal_.x - ag->npos[0], 0, a.goal_.z - ag->npos[2]};
  float left = length(to) - stop;
  if (left <= kArrived) return arrive(lane, a);
  // The root is the speed from which the agent can just stop in time: 0.25 metres left at
  // acceleration 8 allows 2 metres per second. left / dt keeps one frame from overshooting.
  float v = std::min({speed, std::sqrt(2 * accel * left), left / dt});
  Vec3 vel = normalizedOrZero(to) * v;
  const float target[3] = {vel.x, 0, vel.z};
  crowd.requestMoveVelocity(a.crowdIndex_, target);
}

void NavWorld::arrive(Lane& lane, NavMeshAgent& a) {
  dtCrowdAgent* ag = lane.crowd->crowd->getEditableAgent(a.crowdIndex_);
  lane.crowd->crowd->resetMoveTarget(a.crowdIndex_);  // there: stand on the spot
  // Clearing the target does not stop the agent at once, so its actual, desired and adjusted
  // velocities are zeroed too. hasPath_ stays set; arrived_ is what ends the steering.
  for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0;
  a.arrived_ = true;
  a.finalApproach_ = false;
}

void NavWorld::animate(float dt) {
  // steerHome divides by dt, so a zero, negative or NaN step must not get past here.
  if (!(dt > 0) || agents_.empty()) return;
  ensureMesh();
  std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents) {
    std::uint64_t v = a->object().transformVersion();
    Crowd* crowd = crowdOf(*a);
    if (a->crowdIndex_ >= 0 && crowd && v != a->seenVersion_) {  // moved in code: the agent goes there
      crowd->crowd->removeAgent(a->crowdIndex_);
      a->crowdIndex_ = -1;
      a->lane_ = -1;
      a->finalApproach_ = false;
    }
    if (a->crowdIndex_ < 0) {
      // seenVersion_ holds the version of the last attempt, so an agent that found no place waits
      // until its object moves.
      if (v != a->seenVersion_) placeAgent(*a);
      continue;
    }
    dtCrowdAgentParams params = paramsOf(*a);
    // Avoidance would pick a velocity of its own in place of the braking velocity steerHome asks
    // for.
    if (a->finalApproach_) params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd->crowd->updateAgentParameters(a->crowdIndex_, &params);
    steerHome(*lanes_[a->lane_], *a, dt);
  }
  // Each crowd is updated once, after its agents have their parameters and targets for this frame.
  for (auto& lane : lanes_)
    if (lane->crowd) lane->crowd->crowd->update(dt, nullptr);
  for (NavMeshAgent* a : agents) {
    Crowd* crowd = crowdOf(*a);
    if (a->crowdIndex_ < 0 || !crowd) continue;
    const dtCrowdAgent* ag = crowd->crowd->getAgent(a->crowdIndex_);
    SceneObject& o = a->object();
    o.setPosition(Vec3(ag->npos[0], ag->npos[1] + a->baseOffset, ag->npos[2]));
    Vec3 flat{ag->vel[0], 0, ag->vel[2]};
    // Below 5 cm a second the direction is too weak to face, so the rotation is kept. At 120
    // degrees a second and a dt of 0.02 a turn is at most 2.4 degrees.
    if (a->updateRotation && length(flat) > 0.05f)
      o.setRotation(rotateTowards(o.rotation(), lookRotation(flat), sane(a->angularSpeed, 0) * dt));
    // Marks the crowd's own move as seen, so the next frame does not mistake it for one made in
    // code.
    a->seenVersion_ = o.transformVersion();
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a->hasPath_ = false;
  }
}

void NavWorld::beforeSceneUnload() {
  // Back to the defaults, so a next scene without a navigation section does not inherit this
  // scene's settings.
  settings = NavMeshSettings{};
  dropLanes();
  needsBuild_ = true;
}

void NavWorld::afterSceneLoad() {
  needsBuild_ = true;
  // Without agents the build waits for the first ensureMesh.
  if (!agents_.empty()) rebuild();
}

}  // namespace hm
