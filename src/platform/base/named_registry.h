#pragma once
// A table of things registered once under their `name` (asset kinds, scene sections).
// A later registration under the same name replaces the earlier one.
#include <map>
#include <string>
#include <string_view>

namespace hm {

template <class T>
class NamedRegistry {
 public:
  bool add(T item) {
    std::string name = item.name;
    items_.insert_or_assign(std::move(name), std::move(item));
    return true;
  }
  const T* find(std::string_view name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, T, std::less<>> items_;
};

}  // namespace hm
