#pragma once
#include <memory>

namespace eng {

class Object;
class Node;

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

    // Unique for the process lifetime, never reused. 0 for an object of a copy built ahead and not yet placed.
    int GetInstanceID() const { return instanceId_; }

    const std::shared_ptr<detail::Anchor>& AnchorRef() const { return anchor_; }

private:
    friend class Node;

    // While one lives, objects made on this thread wait for their number: a copy built ahead takes its
    // numbers when it is placed, as if it had been made then.
    class DeferNumbers {
    public:
        DeferNumbers();
        ~DeferNumbers();
        DeferNumbers(const DeferNumbers&) = delete;
        DeferNumbers& operator=(const DeferNumbers&) = delete;
        // How many objects have been made unnumbered under this one.
        int Made() const;

    private:
        int before_;
    };
    void TakeNumber();

    std::shared_ptr<detail::Anchor> anchor_;
    int instanceId_;
};

}  // namespace eng
