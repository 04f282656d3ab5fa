/*
 * Keeps the scene objects and calls their components' hooks in a fixed order each frame.
 * Activation leads a component through awake and onEnable into the call lists and the start queue;
 * the frame passes then call only components that have started. Destruction has two stages:
 * destroy marks and queues, and endOfFrame runs the last hooks and frees the memory, so pointers
 * taken earlier in the frame still hold. Copies are built outside the world and placed in it as a
 * whole. Hooks run through guarded, which hands an exception to reportFailure.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include "build_settings.h"
#include "platform/core/errors.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/base/text.h"

namespace hm {

ModuleRegistry& ModuleRegistry::global() {
  static ModuleRegistry registry;
  return registry;
}

bool ModuleRegistry::add(ModuleFactory f) {
  factories_.push_back(std::move(f));
  // The stable sort keeps factories of equal order in the sequence they were added. An engine
  // reads this list once, in its constructor, so a later addition reaches only engines built
  // afterwards.
  std::stable_sort(factories_.begin(), factories_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return true;
}

// The component stores its own index for this list, so a second add is a no-op and remove needs no
// search.
void CallList::add(Component* c) {
  int& slot = c->listSlot_[slot_];
  if (slot >= 0) return;
  slot = static_cast<int>(items_.size());
  items_.push_back(c);
}

// Leaves a null hole instead of shifting entries, because forEach may be walking the list by
// index. Outside a pass the hole is closed at once; during one, the outermost forEach closes it at
// its end.
void CallList::remove(Component* c) {
  int& slot = c->listSlot_[slot_];
  if (slot < 0) return;
  items_[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
  if (iterating_ == 0) compact();
}

// Keeps the call order and rewrites the stored slots: [A, null, C] becomes [A, C], and C's slot
// goes from 2 to 1.
void CallList::compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (Component* c = items_[i]) {
      c->listSlot_[slot_] = static_cast<int>(out);
      items_[out++] = c;
    }
  items_.resize(out);
  holes_ = 0;
}

namespace {
std::string defaultContentDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("HM_CONTENT"); env && *env) return env;
  return build::contentDir;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      prefs_(std::make_unique<MemoryPreferences>()),
      assets_(options_.contentDir.empty() ? defaultContentDir() : options_.contentDir, log_) {
  if (options_.contentDir.empty()) options_.contentDir = assets_.contentDir();
  input_.setScreenSize(options_.screenWidth, options_.screenHeight);
  scheduler_ = std::make_unique<Scheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  // Modules come last because each factory receives this engine, whose scheduler and scene manager
  // must exist by then.
  for (const ModuleFactory& f : ModuleRegistry::global().all()) modules_.emplace_back(f.type, f.create(*this));
}

Engine::~Engine() {
  // Objects first (their components may still talk to modules), then sequences, then modules.
  for (auto& o : objects_)
    if (!o->parent()) o->destroyPending_ = true;
  // destroyNow uses the scheduler, so this has to finish before the scheduler is reset. Children
  // go with their roots.
  for (auto& o : objects_)
    if (!o->parent()) destroyNow(*o);
  objects_.clear();
  scheduler_.reset();
  scenes_.reset();
  while (!modules_.empty()) modules_.pop_back();
}

// Null is ignored, since prefs() dereferences the pointer without a check.
void Engine::setPreferences(std::unique_ptr<Preferences> prefs) {
  if (prefs) prefs_ = std::move(prefs);
}

// ---- objects ----

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), nextObjectId_++)));
  SceneObject& o = *objects_.back();
  o.placed_ = true;
  if (parent) o.setParent(parent, false);
  // Runs after the parent is set, so the object's activity is worked out from where it ends up.
  o.refreshActive(parent ? parent->activeInHierarchy() : true);
  return o;
}

// A staged object has an id but is not in objects_, so lookups miss it until placeStaged.
std::unique_ptr<SceneObject> Engine::makeStagedObject(std::string name) {
  return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), nextObjectId_++));
}

// Finds the tops of the batch first, while the pointers in it are still filled; the moves below
// empty them. The whole batch enters objects_ before the first activation, so an awake hook can
// look up its siblings.
void Engine::placeStaged(std::vector<std::unique_ptr<SceneObject>> objects) {
  std::vector<SceneObject*> roots;
  for (auto& o : objects) {
    o->placed_ = true;
    if (!o->parent() || !o->parent()->placed_ || std::find_if(objects.begin(), objects.end(), [&](auto& p) {
          return p.get() == o->parent();
        }) == objects.end())
      roots.push_back(o.get());
  }
  for (auto& o : objects) objects_.push_back(std::move(o));
  for (SceneObject* r : roots) r->refreshActive(r->parent() ? r->parent()->activeInHierarchy() : true);
}

// Tells each reference its component and field name, which RefBase::fail puts into the error text.
void Engine::bindReferenceSites(Component& c) {
  forEachReference(c, [&](RefBase& ref, const FieldInfo& f) { ref.bindSite(&c, f.name.c_str()); });
}

namespace {
struct CloneMaps {
  std::unordered_map<const void*, void*> objects;
  std::unordered_map<const void*, void*> components;
};
}  // namespace

// The copy gets no parent, even when the original has one.
SceneObject& Engine::instantiate(const SceneObject& original) {
  return instantiate(original, original.position(), original.rotation(), nullptr);
}

// Works in two passes: clone the whole tree, then redirect references. One pass would not do, as a
// field may refer to an object that is cloned later.
SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  CloneMaps maps;
  std::vector<std::unique_ptr<SceneObject>> staged;
  std::vector<std::pair<const Component*, Component*>> pairs;

  auto cloneTree = [&](auto& self, const SceneObject& src, SceneObject* newParent) -> SceneObject* {
    auto copy = makeStagedObject(src.name());
    SceneObject* c = copy.get();
    c->tag_ = src.tag_;
    c->layer_ = src.layer_;
    c->static_ = src.static_;
    c->activeSelf_ = src.activeSelf_;
    c->localPosition_ = src.localPosition_;
    c->localRotation_ = src.localRotation_;
    c->localScale_ = src.localScale_;
    if (newParent) c->setParent(newParent, false);
    maps.objects[&src] = c;
    staged.push_back(std::move(copy));
    for (auto& comp : src.components_) {
      // Components already marked for destruction are not copied, and neither are such children
      // below.
      if (comp->destroyPending_) continue;
      const ComponentType& t = comp->type();
      // Abstract types and those without a default constructor have no create function. References
      // to a component left out here stay on the original.
      if (!t.create) {
        log_.warning(cat("copy of \"", src.path(), "\" leaves out ", t.name, ": it cannot be created by name"));
        continue;
      }
      Component& nc = c->adopt(t.create(), t);
      nc.enabled_ = comp->enabled_;
      // Only described fields are copied; other members keep what the constructor gave them.
      // awoken_ and started_ are not carried over, so the copy goes through its own awake and
      // start.
      for (const FieldInfo& f : t.fields) f.type->copy(f.address(nc), f.address(const_cast<Component&>(*comp)));
      maps.components[comp.get()] = &nc;
      pairs.emplace_back(comp.get(), &nc);
    }
    for (SceneObject* ch : src.children_)
      if (!ch->destroyPending_) self(self, *ch, c);
    return c;
  };
  SceneObject* root = cloneTree(cloneTree, original, nullptr);
  root->name_ = original.name() + "(Clone)";

  // References into the copied hierarchy point into the copy.
  for (auto& [src, dst] : pairs) {
    // If A has a child B and refers to both B and an outside object C, the copy of A refers to the
    // copy of B but still to the same C.
    forEachReference(*dst, [&](RefBase& ref, const FieldInfo&) {
      void* raw = ref.raw();
      if (!raw) return;
      if (auto it = maps.objects.find(raw); it != maps.objects.end()) {
        auto* o = static_cast<SceneObject*>(it->second);
        ref.setRaw(o, o->lifeRef());
      } else if (auto jt = maps.components.find(raw); jt != maps.components.end()) {
        auto* comp = static_cast<Component*>(jt->second);
        ref.setRaw(comp, comp->lifeRef());
      }
    });
    bindReferenceSites(*dst);
  }

  if (parent) root->setParent(parent, false);
  // The pose is set after the parent and before placeStaged, so awake hooks already see the copy
  // at its requested place.
  root->setPosition(position);
  root->setRotation(rotation);
  placeStaged(std::move(staged));
  return *root;
}

// Marks the whole subtree at once, so lookups skip it for the rest of the frame, but queues only
// the top. If a child was queued earlier by itself, endOfFrame finds one of the two entries
// already dead and passes over it.
void Engine::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyPending_ = true;
  std::vector<SceneObject*> stack(object.children_.begin(), object.children_.end());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  destroyObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.push_back(&component);
}

// Children first, then the object itself; hooks run while everything is still there.
void Engine::destroyNow(SceneObject& o) {
  o.destroyPending_ = true;
  // Deactivation comes first, while the tree is whole, so onDisable precedes onDestroy.
  if (o.activeInHierarchy_) o.refreshActive(false);
  std::vector<SceneObject*> all{&o};
  // The list grows as it is read, which puts parents ahead of their children. For A with children
  // B and C, and D under B, it holds A, B, C, D, and the reverse walk takes D, C, B, A.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (SceneObject* ch : all[i]->children_) all.push_back(ch);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    SceneObject* x = *it;
    x->destroyPending_ = true;
    for (auto& c : x->components_) {
      scheduler_->stopAll(*c);
      scheduler_->stopHosted(*c);
      if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
      updates_.remove(c.get());
      fixedUpdates_.remove(c.get());
      lateUpdates_.remove(c.get());
      c->life_.kill();
    }
    // Only marks the object dead; the memory stays until the caller erases dead entries from
    // objects_.
    x->life_.kill();
  }
  if (o.parent_) {
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    o.parent_ = nullptr;
  }
}

// Unlike destroyNow, this frees the component itself: the erase at the end deletes it, so `c` must
// not be used after the call.
void Engine::destroyComponentNow(Component& c) {
  onComponentDeactivated(c);
  scheduler_->stopAll(c);
  scheduler_->stopHosted(c);
  if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  updates_.remove(&c);
  fixedUpdates_.remove(&c);
  lateUpdates_.remove(&c);
  c.life_.kill();
  auto& list = c.object_->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

void Engine::destroySceneObjects() {
  // keep_ is read on roots only, so a kept root keeps its whole tree and the flag on a child has
  // no effect here.
  for (auto& o : objects_)
    if (!o->parent() && !o->keep_ && !o->life_.empty() && o->life_.alive()) destroyNow(*o);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->life_.alive(); }),
                 objects_.end());
}

// ---- component activation ----

void Engine::activateComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    // Set before the call, so awake is not repeated if it throws or leads back here.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
  }
  // Checked again after awake, which may have disabled or destroyed the component or deactivated
  // its object.
  if (!c.enabled_ || c.onEnableCalled_ || !c.object_->activeInHierarchy_ || c.destroyPending_) return;
  c.onEnableCalled_ = true;
  const ComponentType& t = *c.type_;
  if (t.hasUpdate) updates_.add(&c);
  if (t.hasFixedUpdate) fixedUpdates_.add(&c);
  if (t.hasLateUpdate) lateUpdates_.add(&c);
  guarded(c, "onEnable", [&] { c.onEnable(); });
  // onEnable may have switched the component off again, which clears onEnableCalled_; then no
  // start is queued. startQueued_ prevents a second entry when it is toggled before its start.
  if (!c.started_ && !c.startQueued_ && c.onEnableCalled_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c, c.life_);
  }
}

void Engine::onComponentDeactivated(Component& c) {
  // Pairs each onDisable with an earlier onEnable; a component that was never enabled gets
  // neither.
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    updates_.remove(&c);
    fixedUpdates_.remove(&c);
    lateUpdates_.remove(&c);
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
  // Sequences end with the object's activity, not with `enabled`; delayed and repeating
  // calls go on while the object is inactive and end only with the component.
  if (c.destroyPending_) scheduler_->stopAll(c);
  else if (!c.object_->activeInHierarchy_) scheduler_->stopSequences(c);
}

// ---- the frame ----

void Engine::runStarts() {
  // A start may activate further components, so the queue is swapped out and the loop repeats
  // until nothing new arrives.
  while (!startQueue_.empty()) {
    std::vector<std::pair<Component*, LifeRef>> queue;
    queue.swap(startQueue_);
    for (auto& [c, life] : queue) {
      // The component may be freed by now, so the stored life reference is asked before the
      // pointer is touched.
      if (!life.alive()) continue;
      // Cleared even if the start is skipped below, so enabling the component later queues it
      // again.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      guarded(*c, "start", [&, c = c] { c->start(); });
    }
  }
}

// Runs as many whole steps as the saved-up time holds and carries the rest over: a frame 2.5 steps
// long runs two and leaves half a step. The small tolerance lets a sum that rounding left just
// short of a step still count.
void Engine::runFixedSteps() {
  constexpr double kStep = Time::kFixedDeltaTime;
  fixedAccumulator_ += time_.deltaTime();
  while (fixedAccumulator_ >= kStep - 1e-7) {
    fixedAccumulator_ -= kStep;
    time_.setInFixedStep(true);
    time_.advanceFixedTime();
    fixedUpdates_.forEach([&](Component* c) {
      if (c->started_) guarded(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
    });
    for (auto& [type, m] : modules_) m->fixedStep(Time::kFixedDeltaTime);
    time_.setInFixedStep(false);
  }
}

void Engine::frame(float realDelta) {
  time_.beginFrame(realDelta);
  input_.beginFrame(rawInput_, time_.unscaledDeltaTime());
  runStarts();
  for (auto& [type, m] : modules_) m->afterInput();
  runFixedSteps();
  // Components activated by the modules or the physics steps get their start here, before the
  // first update.
  runStarts();
  updates_.forEach([&](Component* c) {
    if (c->started_) guarded(*c, "update", [&] { c->update(); });
  });
  scheduler_->resumeDue();
  for (auto& [type, m] : modules_) m->animate(time_.deltaTime());
  lateUpdates_.forEach([&](Component* c) {
    // A component activated during update is already in this list but starts next frame, so it is
    // skipped until then.
    if (c->started_) guarded(*c, "lateUpdate", [&] { c->lateUpdate(); });
  });
  endOfFrame();
  for (auto& [type, m] : modules_) m->present(time_.unscaledDeltaTime());
}

void Engine::endOfFrame() {
  // onDestroy hooks may request more destruction, so this repeats until both queues stay empty.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    std::vector<Component*> comps;
    comps.swap(destroyComponents_);
    for (Component* c : comps)
      if (c->life_.alive() && !c->object_->destroyPending_) destroyComponentNow(*c);
    std::vector<SceneObject*> objs;
    objs.swap(destroyObjects_);
    for (SceneObject* o : objs)
      if (o->life_.alive()) destroyNow(*o);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->life_.alive(); }),
                   objects_.end());
  }
  scenes_->processPending();
}

void Engine::afterSceneLoaded(int index) {
  for (auto& [type, m] : modules_) m->afterSceneLoad();
  // Collected before any hook runs, because a hook may create objects and so change objects_
  // during the walk.
  std::vector<Component*> active;
  for (auto& o : objects_)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_)
        if (c->onEnableCalled_) active.push_back(c.get());
  for (Component* c : active)
    if (c->life_.alive()) guarded(*c, "onSceneLoaded", [&] { c->onSceneLoaded(index); });
}

void Engine::beforeSceneChange() {
  for (auto& [type, m] : modules_) m->beforeSceneUnload();
}

void Engine::setApplicationPaused(bool paused) {
  std::vector<std::pair<Component*, LifeRef>> active;
  for (auto& o : objects_)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_)
        if (c->onEnableCalled_) active.emplace_back(c.get(), c->life_);
  for (auto& [c, life] : active)
    if (life.alive()) guarded(*c, "onApplicationPause", [&, c = c] { c->onApplicationPause(paused); });
}

// ---- lookups ----

namespace {
// "A/B/C" matches an object C whose parent is B whose parent is A.
bool matchesPath(const SceneObject& o, std::string_view path) {
  const SceneObject* cur = &o;
  while (!path.empty()) {
    if (!cur) return false;
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (cur->name() != last) return false;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    cur = cur->parent();
  }
  return true;
}
}  // namespace

SceneObject* Engine::find(std::string_view name) const {
  // A slash makes the argument a path, so an object with a slash in its own name cannot be found
  // by that name.
  bool isPath = name.find('/') != std::string_view::npos;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && (isPath ? matchesPath(*o, name) : o->name() == name))
      return o.get();
  return nullptr;
}

SceneObject* Engine::findAny(std::string_view name) const {
  bool isPath = name.find('/') != std::string_view::npos;
  for (auto& o : objects_)
    if (!o->destroyPending_ && (isPath ? matchesPath(*o, name) : o->name() == name)) return o.get();
  return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag() == tag) out.push_back(o.get());
  return out;
}

// ---- requests and failures ----

const std::vector<std::string>& Engine::allowedUrls() {
  static const std::vector<std::string> urls{build::storeUrl, build::developerUrl, build::webUrl, build::privacyUrl};
  return urls;
}

bool Engine::openUrl(std::string_view url) {
  const auto& allowed = allowedUrls();
  // The whole text must be equal; an added query or trailing slash is refused.
  if (std::find(allowed.begin(), allowed.end(), url) == allowed.end()) {
    log_.warning(cat("refused to open '", url, "': not one of the configured addresses"));
    return false;
  }
  openedUrls_.emplace_back(url);
  // Without an opener the request is only recorded and logged, and still returns true.
  if (urlOpener_) urlOpener_(std::string(url));
  else log_.line(cat("open URL: ", url));
  return true;
}

void Engine::reportFailure(const Component* c, const char* hook) {
  std::string where = c && c->lifeRef().alive() ? cat(c->typeName(), " on \"", c->object().path(), "\"")
                                                : std::string("a destroyed component");
  try {
    // Rethrows the exception being handled to sort it by type. Outside a catch block this would
    // end the program.
    throw;
  } catch (const SceneError& e) {
    // A SceneError that knows its component already names it in its text, so the prefix is added
    // only when that is missing.
    std::string msg = e.component().empty() ? where + ": " + e.what() : std::string(e.what());
    log_.error(cat("scene error: ", msg, " (", hook, ")"));
  } catch (const std::exception& e) {
    log_.error(cat(where, ": ", hook, " failed: ", e.what()));
  } catch (...) {
    log_.error(cat(where, ": ", hook, " failed"));
  }
}

}  // namespace hm
