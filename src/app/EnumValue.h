#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace detail_enum {
// Enumerations may provide `const char* EnumName(E)` next to them (found by argument-dependent lookup);
// without it a value is named by its number.
template <class E>
concept HasEnumName = requires(E e) {
    {EnumName(e)};
};
}  // namespace detail_enum

// A value of any enumeration with its name, for machines keyed by values of different enumerations.
struct EnumValue {
    std::type_index type = typeid(void);
    std::int64_t value = 0;
    std::string name;

    template <class E>
    requires std::is_enum_v<E>
    static EnumValue Of(E e) {
        EnumValue v;
        v.type = typeid(E);
        v.value = static_cast<std::int64_t>(e);
        v.name = NameOf(e);
        return v;
    }

    template <class E>
    requires std::is_enum_v<E>
    static std::string NameOf(E e) {
        if constexpr (detail_enum::HasEnumName<E>) {
            const char* n = EnumName(e);
            if (n) return n;
        }
        return std::to_string(static_cast<std::int64_t>(e));
    }

    friend bool operator==(const EnumValue& a, const EnumValue& b) { return a.type == b.type && a.value == b.value; }
    friend bool operator<(const EnumValue& a, const EnumValue& b) {
        return a.type != b.type ? a.type < b.type : a.value < b.value;
    }
};
