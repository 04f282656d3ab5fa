/*
 * Connects animation curves to what they drive and writes sampled values there, either directly or
 * blended. Binding resolves a curve's path, component and field once into a target that holds raw
 * pointers and a life reference. For blending, a caller begins a pose, adds each clip's values
 * with a weight, then applies it; values for the same target gather in one slot. The slots point
 * at the caller's targets, which must therefore stay in place until the pose is applied.
 */
#include "platform/anim/animation_binding.h"

#include <cmath>
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm {

namespace {

using Kind = AnimTarget::Kind;

// How many floats a described field holds, or 0 when it is not a float-based kind.
int floatElements(FieldKind k) {
  switch (k) {
    case FieldKind::Float: return 1;
    case FieldKind::Vec2: return 2;
    case FieldKind::Vec3: return 3;
    case FieldKind::Vec4:
    case FieldKind::Color: return 4;
    default: return 0;
  }
}

Component* findComponent(SceneObject& o, const std::string& typeName) {
  // The name may also be that of a registered base type: isInstance then accepts a derived
  // component. The first live match in component order wins.
  const ComponentType* wanted = ComponentRegistry::global().find(typeName);
  for (auto& c : o.components()) {
    if (c->destroyed()) continue;
    if (c->typeName() == typeName || (wanted && wanted->isInstance && wanted->isInstance(c.get()))) return c.get();
  }
  return nullptr;
}

// Rotation curves give quaternions [x, y, z, w].
Quat rotationOf(const float* v) { return Quat(v[3], v[0], v[1], v[2]); }

bool sameTarget(const AnimTarget& a, const AnimTarget& b) {
  // Offset and width count too, so a curve on y alone and one on all of xyz fill separate slots.
  return a.object == b.object && a.kind == b.kind && a.address == b.address && a.offset == b.offset &&
         a.width == b.width && a.component == b.component;
}

Vec3 withElements(Vec3 current, const AnimTarget& t, const float* v) {
  // Replaces only the animated elements: offset 1, width 1 and value 5 turn (1, 2, 3) into (1, 5,
  // 3).
  for (int i = 0; i < t.width; ++i) current[t.offset + i] = v[i];
  return current;
}

}  // namespace

// On failure only the problem text tells why; the target's kind is left as it was, so the caller
// has to mark it.
bool bindCurve(SceneObject& root, const AnimationCurve& curve, AnimTarget& t, std::string& problem) {
  SceneObject* o = curve.path.empty() ? &root : root.findChild(curve.path);
  if (!o) {
    problem = cat("no child \"", curve.path, "\"");
    return false;
  }
  t.object = o;
  t.component = nullptr;
  t.address = nullptr;
  t.offset = curve.offset;
  t.width = curve.width;
  t.life = o->lifeRef();
  switch (curve.property) {
    case CurveProperty::Position: t.kind = Kind::Position; return true;
    case CurveProperty::EulerRotation:
    case CurveProperty::QuatRotation: t.kind = Kind::Rotation; return true;
    case CurveProperty::Scale: t.kind = Kind::Scale; return true;
    case CurveProperty::Active: t.kind = Kind::Active; return true;
    case CurveProperty::Field: break;
  }
  Component* c = findComponent(*o, curve.component);
  if (!c) {
    problem = cat("\"", o->path(), "\" has no ", curve.component);
    return false;
  }
  t.component = c;
  // A component can go while its object stays, so from here the target follows the component's
  // life instead of the object's.
  t.life = c->lifeRef();
  // Tested before the field lookup, because this state is written through setEnabled() and not
  // through a memory address.
  if (curve.field == "enabled" && curve.width == 1 && curve.offset == 0) {
    t.kind = Kind::Enabled;
    return true;
  }
  const FieldInfo* f = c->type().findField(curve.field);
  if (!f) {
    problem = cat(curve.component, " has no field \"", curve.field, "\"");
    return false;
  }
  void* address = f->address(*c);
  const FieldKind fk = f->type->kind;
  // A bool or int is bound only as a single whole value; any other width or offset falls through
  // and is refused as not animatable.
  if ((fk == FieldKind::Bool || fk == FieldKind::Int) && curve.width == 1 && curve.offset == 0) {
    t.kind = fk == FieldKind::Bool ? Kind::Bool : Kind::Int;
    t.address = address;
    return true;
  }
  const int elements = floatElements(fk);
  if (elements == 0) {
    problem = cat(curve.component, ".", curve.field, " is a ", f->type->typeName, " field, which cannot be animated");
    return false;
  }
  // Keeps writes inside the field. On a Vec3, offset 2 with width 2 needs 4 elements and is
  // refused; on a colour, offset 3 with width 1 just fits.
  if (curve.offset + curve.width > elements) {
    problem = cat(curve.component, ".", curve.field, " has ", elements, elements == 1 ? " number" : " numbers",
                  "; the curve animates ", curve.width, " from element ", curve.offset);
    return false;
  }
  t.kind = Kind::Floats;
  // Points at the first animated element, so later reads and writes index from 0 without adding
  // the offset again.
  t.address = static_cast<float*>(address) + curve.offset;
  return true;
}

// Uses the object without asking live(), so the caller has to check that first, as
// PoseBlender::apply() does.
void writeTarget(const AnimTarget& t, const float* v) {
  SceneObject& o = *t.object;
  switch (t.kind) {
    case Kind::Position:
      o.setLocalPosition(t.width == 3 ? Vec3(v[0], v[1], v[2]) : withElements(o.localPosition(), t, v));
      break;
    case Kind::Scale:
      o.setLocalScale(t.width == 3 ? Vec3(v[0], v[1], v[2]) : withElements(o.localScale(), t, v));
      break;
    case Kind::Rotation:
      // Euler curves are bound to this kind too, so their sampled value must already be a
      // quaternion here.
      o.setLocalRotation(rotationOf(v));
      break;
    case Kind::Active:
      o.setActive(v[0] > 0.5f);
      break;
    case Kind::Enabled:
      t.component->setEnabled(v[0] > 0.5f);
      break;
    case Kind::Floats: {
      float* p = static_cast<float*>(t.address);
      for (int i = 0; i < t.width; ++i) p[i] = v[i];
      break;
    }
    case Kind::Bool:
      *static_cast<bool*>(t.address) = v[0] > 0.5f;
      break;
    case Kind::Int:
      *static_cast<int*>(t.address) = static_cast<int>(std::lround(v[0]));
      break;
    case Kind::Unbound:
    case Kind::Missing:
      break;
  }
}

void PoseBlender::add(const AnimTarget& t, const float* v, float w) {
  // A clip without weight makes no slot, so every slot has a weight above 0 and apply() can divide
  // by it.
  if (w <= 0) return;
  Slot* s = nullptr;
  for (Slot& x : slots_)
    if (sameTarget(*x.target, t)) {
      s = &x;
      break;
    }
  if (!s) {
    // The best weight starts at -1, so the first value added always takes it.
    slots_.push_back(Slot{&t, 0, {0, 0, 0, 0}, Quat(0, 0, 0, 0), -1, 0});
    s = &slots_.back();
  }
  s->weight += w;
  switch (t.kind) {
    case Kind::Rotation: {
      Quat q = rotationOf(v);
      // q and -q are the same rotation, but summed with opposite signs they would cancel out. The
      // first part meets a zero sum, gives a dot product of 0 and keeps its sign.
      if (glm::dot(q, s->rotation) < 0) q = -q;  // keep every part on one hemisphere
      s->rotation = s->rotation + q * w;
      break;
    }
    case Kind::Active:
    case Kind::Enabled:
    case Kind::Bool:
    case Kind::Int:
      // On equal weights the value added first stays.
      if (w > s->bestWeight) {
        s->bestWeight = w;
        s->best = v[0];
      }
      break;
    default:
      for (int i = 0; i < t.width; ++i) s->sum[i] += v[i] * w;
      break;
  }
}

void PoseBlender::apply() {
  for (Slot& s : slots_) {
    const AnimTarget& t = *s.target;
    if (!t.live()) continue;
    const float w = s.weight;
    const float rest = w < 1 ? 1 - w : 0;
    // Below a total of 1 the current value fills the rest: 10 at weight 0.6 over a current 5 gives
    // 6 + 2 = 8. Above 1 the sum is scaled down: 10 at weight 1 and 4 at 0.5 give 12 / 1.5 = 8.
    const float norm = w < 1 ? 1 : 1 / w;
    float v[4] = {0, 0, 0, 0};
    switch (t.kind) {
      case Kind::Rotation: {
        Quat current = t.object->localRotation();
        Quat sum = s.rotation;
        if (rest > 0) sum = sum + (glm::dot(current, sum) < 0 ? -current : current) * rest;
        // Normalising removes the scale of the sum, so rotations need no norm factor.
        t.object->setLocalRotation(glm::normalize(sum));
        continue;
      }
      case Kind::Active:
      case Kind::Enabled:
      case Kind::Bool:
      case Kind::Int:
        // Stepped values do not mix with the current one: a lone clip at weight 0.2 still sets its
        // value in full.
        v[0] = s.best;
        writeTarget(t, v);
        continue;
      case Kind::Position:
      case Kind::Scale: {
        Vec3 current = t.kind == Kind::Position ? t.object->localPosition() : t.object->localScale();
        for (int i = 0; i < t.width; ++i) v[i] = s.sum[i] * norm + current[t.offset + i] * rest;
        break;
      }
      case Kind::Floats: {
        const float* current = static_cast<const float*>(t.address);
        for (int i = 0; i < t.width; ++i) v[i] = s.sum[i] * norm + current[i] * rest;
        break;
      }
      default:
        continue;
    }
    writeTarget(t, v);
  }
}

}  // namespace hm
