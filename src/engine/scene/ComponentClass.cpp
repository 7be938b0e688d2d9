/*
 * Keeps one record per most-derived class and fills in the byte offset of a type when it is first
 * asked for. Component::Class caches the record's address, which stays valid as the map grows.
 */
#include "engine/scene/ComponentClass.h"

#include <map>
#include <memory>
#include <typeindex>

namespace eng {

const ComponentClass& ComponentClass::Of(const std::type_info& type) {
    static std::map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    auto& entry = classes[std::type_index(type)];
    if (!entry) entry = std::make_unique<ComponentClass>();
    return *entry;
}

std::int32_t ComponentClass::Learn(int typeId, const Component* object, const void* asT) const {
    // Id 5 on an empty table makes six slots, the first five still unknown.
    if (typeId >= static_cast<int>(offsets_.size())) offsets_.resize(static_cast<std::size_t>(typeId) + 1, kUnknown);
    const std::int32_t offset =
        asT ? static_cast<std::int32_t>(static_cast<const char*>(asT) - reinterpret_cast<const char*>(object)) : kNotA;
    offsets_[static_cast<std::size_t>(typeId)] = offset;
    return offset;
}

}  // namespace eng
