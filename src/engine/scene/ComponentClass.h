#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;

// What one most-derived component class is, learnt once per type asked for: whether its objects are a T
// (a base class or an interface) and where the T sits in them. GetComponent<T> then costs an array read
// instead of a dynamic_cast walk. Main thread only.
class ComponentClass {
public:
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::int32_t kNotA = INT32_MIN + 1;

    // The one entry of a most-derived class (typeid of a fully made object).
    static const ComponentClass& Of(const std::type_info& type);

    // Bytes from the Component to its T, kNotA, or kUnknown while nobody has asked yet.
    std::int32_t Offset(int typeId) const {
        return typeId < static_cast<int>(offsets_.size()) ? offsets_[static_cast<std::size_t>(typeId)] : kUnknown;
    }
    // Remembers what a dynamic_cast of one object of this class gave (null: not a T).
    std::int32_t Learn(int typeId, const Component* object, const void* asT) const;

private:
    mutable std::vector<std::int32_t> offsets_;
};

}  // namespace eng
