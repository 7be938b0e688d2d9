#pragma once
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace eng {

// One argument of Format, captured by value or by view. Views point into the caller's arguments,
// which outlive the Format call.
class FormatArg {
public:
    struct Signed {
        int64_t value;
        int bits;  // width of the original type, for hexadecimal output of negative numbers
    };
    using Value =
        std::variant<std::monostate, Signed, uint64_t, double, float, bool, char, std::string_view, std::string>;

    template <class T>
    FormatArg(const T& v) : value_(Capture(v)) {}  // NOLINT(google-explicit-constructor)

    const Value& Get() const { return value_; }

private:
    template <class T>
    static Value Capture(const T& v);

    Value value_;
};

namespace detail {
template <class T>
concept HasToStringMember = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFree = requires(const T& t) {
    { ToString(t) } -> std::convertible_to<std::string>;
};

std::string FormatWith(std::string_view format, std::span<const FormatArg> args);
}  // namespace detail

// Composite formatting with numbered items: "{index[,alignment][:format]}", "{{" and "}}" for literal braces.
// Argument text is written as it is (braces in an argument are not items). Numbers are culture-invariant
// ('.' decimal point, ',' grouping only where a number format asks for it).
//   integers: "D4" zero padded, "X"/"x" hexadecimal (two's complement of the type's width for negatives),
//             plus every number format of floating point below
//   floating: "" / "G" / "R" shortest round-trip ("0.5", "2", "1E+15", "1E-05"), "F2" fixed, "N0" grouped,
//             "E3" scientific, "P1" percent, custom patterns such as "0.00", "#.##", "00", "#,##0", "0%"
//             Rounding is half away from zero on the exact binary value; a result that rounds to zero has
//             no minus sign.
//   bool: "True" / "False"; text, char, and anything with a ToString() member or free function: as is.
// A malformed format (unclosed or stray brace, index without argument, unknown number format for its argument)
// is logged as an error and the format text is returned unchanged; Format never throws for bad formats.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatWith(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return detail::FormatWith(format, list);
    }
}

template <class T>
FormatArg::Value FormatArg::Capture(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return v;
    } else if constexpr (std::is_same_v<U, char>) {
        return v;
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return Signed{static_cast<int64_t>(v), static_cast<int>(sizeof(U) * 8)};
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<uint64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        return v;
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return v ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        return std::string_view(v);
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return std::string_view(v);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return std::string_view();
    } else if constexpr (detail::HasToStringMember<U>) {
        return std::string(v.ToString());
    } else if constexpr (detail::HasToStringFree<U>) {
        return std::string(ToString(v));
    } else {
        static_assert(sizeof(U) == 0, "Format: this type has no text form (give it a ToString())");
    }
}

}  // namespace eng
