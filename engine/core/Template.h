// Template<Root>: a named factory that builds a subtree (objects, components, their wiring) and returns the
// root component. World::instantiate runs it with hooks deferred, parents the result, then wakes it, so the
// copy's onCreate/onEnable have run when instantiate returns and onStart follows before its first frame or
// physics hook. Data that must be read without a copy (an item's level, category, ...) belongs beside the
// template, as a plain definition record.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace eng {

class Transform;
class World;

template <class Root>
class Template {
public:
    // parent: where the copy will live (may be null); the factory may parent the root itself or leave it.
    using Factory = std::function<Root&(World& world, Transform* parent)>;

    Template() = default;
    Template(std::string name, Factory build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return bool(build_); }
    Root& build(World& world, Transform* parent) const { return build_(world, parent); }

private:
    std::string name_;
    Factory build_;
};

}  // namespace eng
