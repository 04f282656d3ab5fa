#pragma once
// Liveness tokens: a reference to a scene object or component keeps a small token
// that says whether its target still exists, so a reference to a destroyed object
// is caught instead of read through.
#include <cstdint>

namespace hm {

class LifeRef {
 public:
  LifeRef() = default;
  static LifeRef make() {
    LifeRef r;
    r.t_ = new Token;
    return r;
  }
  LifeRef(const LifeRef& o) : t_(o.t_) { if (t_) ++t_->refs; }
  LifeRef(LifeRef&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
  LifeRef& operator=(const LifeRef& o) {
    if (o.t_) ++o.t_->refs;
    release();
    t_ = o.t_;
    return *this;
  }
  LifeRef& operator=(LifeRef&& o) noexcept {
    if (this != &o) {
      release();
      t_ = o.t_;
      o.t_ = nullptr;
    }
    return *this;
  }
  ~LifeRef() { release(); }

  // No token means the target lives as long as the program (assets).
  bool alive() const { return !t_ || t_->alive; }
  void kill() { if (t_) t_->alive = false; }
  bool empty() const { return t_ == nullptr; }

 private:
  struct Token {
    std::uint32_t refs = 1;
    bool alive = true;
  };
  void release() {
    if (t_ && --t_->refs == 0) delete t_;
    t_ = nullptr;
  }
  Token* t_ = nullptr;
};

}  // namespace hm
