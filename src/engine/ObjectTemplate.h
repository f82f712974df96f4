#pragma once

#include <functional>
#include <string>

namespace orvane {

class SceneObject;

// A named builder of an object tree with its components wired. World::CreateFromTemplate makes the
// root under a container, then calls the builder, so every component's OnCreate has run when
// CreateFromTemplate returns and its Init can be called before its first frame. A builder that
// wires references between parts builds its root inactive and activates it last, so OnShow sees the
// wiring.
class ObjectTemplate {
public:
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, std::function<void(SceneObject&)> build)
        : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    void Build(SceneObject& root) const { build_(root); }

private:
    std::string name_;
    std::function<void(SceneObject&)> build_;
};

}  // namespace orvane
