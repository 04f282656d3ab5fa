#pragma once
// The engine's own error types.
#include <stdexcept>
#include <string>

namespace hm {

// An empty (or dangling) reference of the scene was used. The engine catches it
// around every component call, logs one line and abandons that step.
class SceneError : public std::runtime_error {
 public:
  SceneError(std::string component, std::string object, std::string field, bool destroyed);
  // Another problem with what a field names, e.g. "\"Head\" has no Animation".
  SceneError(std::string component, std::string object, std::string field, const std::string& problem);
  const std::string& component() const { return component_; }
  const std::string& object() const { return object_; }
  const std::string& field() const { return field_; }

 private:
  std::string component_, object_, field_;
};

// A scene, prefab or content file that cannot be loaded. The message is one line
// naming the file, the object and the field (and the line when the parser gives it).
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hm
