#pragma once
#include <memory>

namespace eng {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is freed.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything a Handle can point to. Not copyable by identity: a copy is a new object with a new id.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Unique for the process lifetime, never reused.
    int GetInstanceID() const { return instanceId_; }

    const std::shared_ptr<detail::Anchor>& AnchorRef() const { return anchor_; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    int instanceId_;
};

}  // namespace eng
