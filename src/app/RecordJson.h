#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// A value written as its own text (the saved date-times): ToText, WriteText into kTextCapacity chars, Parse.
template <class T>
concept JsonTextValue = requires(const T& t, char* buffer, std::string_view text) {
    { t.ToText() } -> std::convertible_to<std::string>;
    { t.WriteText(buffer) } -> std::same_as<char*>;
    { T::Parse(text) } -> std::same_as<std::optional<T>>;
    T::kTextCapacity;
};

// The text form of records read and written field by field, behind JsonHelper; stored data of earlier runs
// relies on it:
// - one compact JSON object; members are the record's fields, by name, in declared order;
// - ints are integers, floats numbers (the float's shortest form), bools true/false, texts strings (a null
//   text, std::optional<std::string> without a value, is null), enumerations their integer, lists arrays,
//   nested records objects (an empty std::optional record is null), text-keyed maps objects,
//   date-times "MM/dd/yyyy HH:mm:ss".
// Reading starts from the record's defaults and sets the members found; unknown members are skipped. A member
// whose value does not fit its field keeps its default and is reported, so the caller can keep the text aside.
// Writing never throws: text that is not valid UTF-8 is written with U+FFFD in its place.
//
// A record lists its fields once, in declared order, for both directions:
//     template <class S, class V> static void Fields(S& s, V&& v) { v("gold", s.gold); v("star", s.star); }
class RecordJson {
public:
    using Json = nlohmann::ordered_json;

    enum class Outcome {
        Empty,    // no text, or the JSON literal null: the record keeps its defaults
        Ok,       // every member present was read
        Partial,  // some members did not fit and kept their defaults (listed in badMembers)
        Failed,   // not JSON, or not an object: the record keeps its defaults
    };
    struct ReadReport {
        Outcome outcome = Outcome::Empty;
        std::string error;                    // why Failed
        std::vector<std::string> badMembers;  // paths like "plumoraSkinDatas[2].SkinID"
    };

    template <class T>
    static std::string ToText(const T& record) {
        std::string text;
        AppendText(record, text);
        return text;
    }

    // Appends the same text ToText gives without building a tree: a record saved in play reuses one buffer.
    template <class T>
    static void AppendText(const T& value, std::string& out);

    // The tree form of the same text.
    template <class T>
    static Json Write(const T& value);

    template <class T>
    static ReadReport FromText(std::string_view text, T& record);

    // Reads one value into `out`; false (and `out` unchanged for scalars) when it does not fit.
    template <class T>
    static bool Read(const Json& j, T& out, std::vector<std::string>& bad, const std::string& path);

private:
    struct Probe {
        template <class F>
        void operator()(const char*, F&) const {}
    };
    template <class T>
    struct IsSequence : std::false_type {};
    template <class E, class A>
    struct IsSequence<std::vector<E, A>> : std::true_type {};
    template <class E, class A>
    struct IsSequence<std::deque<E, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class E>
    struct IsOptional<std::optional<E>> : std::true_type {};
    template <class T>
    struct IsTextMap : std::false_type {};
    template <class V, class C, class A>
    struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};

public:
    template <class T>
    static constexpr bool kIsRecord = requires(T& t) {
        T::Fields(t, Probe{});
    };

private:
    // The double whose text is the float's shortest form, so 0.1f is stored as 0.1.
    static double FloatAsWritten(float f) {
        if (!std::isfinite(f)) return static_cast<double>(f);
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
        double d = 0;
        std::from_chars(buffer, end, d);
        return d;
    }
    static Json WriteFloat(float f) { return Json(FloatAsWritten(f)); }  // non-finite is dumped as null

    static void AppendDouble(double d, std::string& out) {
        if (!std::isfinite(d)) {
            out += "null";
            return;
        }
        char buffer[64];
        char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
        out.append(buffer, end);
    }

    template <class I>
    static void AppendInteger(I value, std::string& out) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }

    static void AppendString(std::string_view s, std::string& out) {
        const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        });
        if (!plain) {
            // Escapes and the replacement of invalid UTF-8 stay the library's own.
            out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        out += '"';
        out += s;
        out += '"';
    }

    template <class I>
    static bool ReadInteger(const Json& j, I& out) {
        using L = std::numeric_limits<I>;
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(L::max())) return false;
            out = static_cast<I>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max())) return false;
            out = static_cast<I>(v);
            return true;
        }
        if (j.is_number_float()) {
            double v = j.get<double>();
            if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(L::min()) ||
                v > static_cast<double>(L::max()))
                return false;
            out = static_cast<I>(v);
            return true;
        }
        return false;
    }
};

// Whether T's text form is RecordJson's: a Fields record, or a list, map or optional of them.
template <class T>
struct JsonHoldsRecords : std::bool_constant<RecordJson::kIsRecord<T>> {};
template <class E, class A>
struct JsonHoldsRecords<std::vector<E, A>> : JsonHoldsRecords<E> {};
template <class E, class A>
struct JsonHoldsRecords<std::deque<E, A>> : JsonHoldsRecords<E> {};
template <class E>
struct JsonHoldsRecords<std::optional<E>> : JsonHoldsRecords<E> {};
template <class V, class C, class A>
struct JsonHoldsRecords<std::map<std::string, V, C, A>> : JsonHoldsRecords<V> {};

template <class T>
void RecordJson::AppendText(const T& value, std::string& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(FloatAsWritten(value), out);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(value, out);
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(value, out);
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)), out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(value, out);
    } else if constexpr (JsonTextValue<T>) {
        char buffer[T::kTextCapacity];
        out += '"';
        out.append(buffer, value.WriteText(buffer));
        out += '"';
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            AppendText(*value, out);
        else
            out += "null";
    } else if constexpr (IsSequence<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : value) {
            if (!first) out += ',';
            first = false;
            AppendText(e, out);
        }
        out += ']';
    } else if constexpr (IsTextMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(k, out);
            out += ':';
            AppendText(v, out);
        }
        out += '}';
    } else {
        static_assert(kIsRecord<T>, "JsonHelper: no text form for this type (give the record a Fields function)");
        out += '{';
        bool first = true;
        T::Fields(value, [&out, &first](const char* name, const auto& field) {
            if (!first) out += ',';
            first = false;
            AppendString(name, out);
            out += ':';
            AppendText(field, out);
        });
        out += '}';
    }
}

template <class T>
RecordJson::Json RecordJson::Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (JsonTextValue<T>) {
        return Json(value.ToText());
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsSequence<T>::value) {
        Json a = Json::array();
        for (const auto& e : value) a.push_back(Write(e));
        return a;
    } else if constexpr (IsTextMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, v] : value) o[k] = Write(v);
        return o;
    } else {
        static_assert(kIsRecord<T>, "JsonHelper: no text form for this type (give the record a Fields function)");
        Json o = Json::object();
        T::Fields(value, [&o](const char* name, const auto& field) { o[name] = Write(field); });
        return o;
    }
}

template <class T>
bool RecordJson::Read(const Json& j, T& out, std::vector<std::string>& bad, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        double v = j.get<double>();
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Older records may hold null where this build keeps an empty text.
        if (j.is_null()) {
            out.clear();
            return true;
        }
        // A number where a text belongs reads as its decimal text.
        if (j.is_number_integer() || j.is_number_unsigned()) {
            out = j.dump();
            return true;
        }
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (JsonTextValue<T>) {
        if (!j.is_string()) return false;
        auto parsed = T::Parse(j.get_ref<const std::string&>());
        if (!parsed) return false;
        out = *parsed;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!Read(j, v, bad, path)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsSequence<T>::value) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_array()) return false;
        T list;
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            std::string at = path + "[" + std::to_string(i) + "]";
            if (Read(j[i], e, bad, at))
                list.push_back(std::move(e));
            else
                bad.push_back(at);  // the element is dropped
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsTextMap<T>::value) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_object()) return false;
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type v{};
            std::string at = path + "." + it.key();
            if (Read(it.value(), v, bad, at))
                map[it.key()] = std::move(v);
            else
                bad.push_back(at);
        }
        out = std::move(map);
        return true;
    } else {
        static_assert(kIsRecord<T>, "JsonHelper: no text form for this type (give the record a Fields function)");
        if (j.is_null()) return true;  // keeps the defaults
        if (!j.is_object()) return false;
        T::Fields(out, [&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it == j.end()) return;
            std::string at = path.empty() ? std::string(name) : path + "." + name;
            if (!Read(*it, field, bad, at)) bad.push_back(at);
        });
        return true;
    }
}

template <class T>
RecordJson::ReadReport RecordJson::FromText(std::string_view text, T& record) {
    ReadReport report;
    if (text.empty()) return report;
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        report.outcome = Outcome::Failed;
        report.error = "not valid JSON";
        return report;
    }
    if (j.is_null()) return report;
    if (!j.is_object()) {
        report.outcome = Outcome::Failed;
        report.error = std::string("a JSON ") + j.type_name() + " where an object belongs";
        return report;
    }
    Read(j, record, report.badMembers, "");
    report.outcome = report.badMembers.empty() ? Outcome::Ok : Outcome::Partial;
    return report;
}
