/*
 * Converts JSON values to C++ types and refuses a value of another kind instead of coercing it. A
 * failure leaves here with the reason alone; the templates in the header catch it by reference,
 * add the key, index or row, and rethrow it, so these functions need not know where a value sits.
 */
#include "config/TableReader.h"

#include <cmath>
#include <limits>

namespace cfg::detail {
namespace {

const char* KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary";
        case Json::value_t::discarded:
            return "discarded";
    }
    return "?";
}

[[noreturn]] void Expected(const char* what, const Json& value) {
    Fail(std::string("expected ") + what + ", found " + KindName(value));
}

}  // namespace

void Fail(std::string reason) { throw TableFormatError::Because(std::move(reason)); }

const Json& RequireObject(const Json& value) {
    if (!value.is_object()) Expected("an object", value);
    return value;
}

const Json& RequireArray(const Json& value) {
    if (!value.is_array()) Expected("an array", value);
    return value;
}

std::int32_t AsInt(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed test, which is also true for unsigned numbers: read as int64,
    // 18446744073709551615 would wrap to -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) Fail("number out of int range");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) Fail("number out of int range");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        // Converting a double outside the target range is undefined, so check before the cast.
        double t = std::trunc(value.get<double>());
        // The negated range also rejects NaN, which fails both comparisons. The fraction is
        // already gone, so 2147483647.9 passes as 2147483647.
        if (!(t >= static_cast<double>(kMin) && t <= static_cast<double>(kMax))) Fail("number out of int range");
        return static_cast<std::int32_t>(t);
    }
    Expected("a number", value);
}

float AsFloat(const Json& value) {
    if (!value.is_number()) Expected("a number", value);
    double v = value.get<double>();
    // Checked before narrowing, so 1e39 fails instead of becoming a float out of range; the
    // negated form catches NaN too.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) Fail("number out of float range");
    return static_cast<float>(v);
}

bool AsBool(const Json& value) {
    if (!value.is_boolean()) Expected("a boolean", value);
    return value.get<bool>();
}

std::string AsString(const Json& value) {
    if (!value.is_string()) Expected("a string", value);
    return value.get<std::string>();
}

const Json& RequireSingleRow(const Json& root) {
    if (!root.is_array()) Expected("an array", root);
    // An empty array fails as well. The message constructor puts the text in both what() and
    // Detail(), whereas Fail fills only Detail().
    if (root.size() != 1) throw TableFormatError("table mode=one, but size != 1");
    return root[0];
}

}  // namespace cfg::detail
