#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "config/Dict.h"

// Text form of table values, as records print them: invariant numbers, enums by member name, "True"/"False",
// lists as [a,b], maps as {k:v,}, nested records by their own ToString and nothing for a null record.
namespace cfg {

void AppendText(std::string& out, std::int32_t value);
void AppendText(std::string& out, float value);
void AppendText(std::string& out, bool value);
void AppendText(std::string& out, const std::string& value);

template <class E>
requires std::is_enum_v<E>
void AppendText(std::string& out, E value);
template <class R>
requires requires(const R& r) { r.ToString(); }
void AppendText(std::string& out, const R& record);
template <class T>
void AppendText(std::string& out, const std::unique_ptr<T>& record);
template <class T>
void AppendText(std::string& out, const std::vector<T>& list);
template <class K, class V, class H>
void AppendText(std::string& out, const Dict<K, V, H>& map);

template <class E>
requires std::is_enum_v<E>
void AppendText(std::string& out, E value) {
    // EnumName is generated per enumeration and found by argument-dependent lookup.
    if (const char* name = EnumName(value))
        out += name;
    else
        out += std::to_string(static_cast<std::int64_t>(value));
}

template <class R>
requires requires(const R& r) { r.ToString(); }
void AppendText(std::string& out, const R& record) { out += record.ToString(); }

template <class T>
void AppendText(std::string& out, const std::unique_ptr<T>& record) {
    if (record) AppendText(out, *record);
}

template <class T>
void AppendText(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        if constexpr (std::is_same_v<T, bool>)
            AppendText(out, static_cast<bool>(list[i]));
        else
            AppendText(out, list[i]);
    }
    out += ']';
}

template <class K, class V, class H>
void AppendText(std::string& out, const Dict<K, V, H>& map) {
    out += '{';
    for (const auto& [key, value] : map) {
        AppendText(out, key);
        out += ':';
        AppendText(out, value);
        out += ',';
    }
    out += '}';
}

}  // namespace cfg
