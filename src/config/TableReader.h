#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/Dict.h"
#include "config/TableBase.h"
#include "config/TableErrors.h"

// Strict readers used by the generated tables: every value is tested for its JSON kind before it is converted,
// and the first mismatch throws TableFormatError with the path to the value in Detail().
namespace cfg::detail {

using Json = nlohmann::json;

[[noreturn]] void Fail(std::string reason);

const Json& RequireObject(const Json& value);
const Json& RequireArray(const Json& value);

// A JSON number rounded toward zero; outside the int32 range is a format error.
std::int32_t AsInt(const Json& value);
// A JSON number; outside the float range is a format error.
float AsFloat(const Json& value);
bool AsBool(const Json& value);
std::string AsString(const Json& value);

template <class E>
E AsEnum(const Json& value) {
    // Undeclared values are kept as they are.
    return static_cast<E>(AsInt(value));
}

template <class R>
R AsRecord(const Json& value) {
    return R(RequireObject(value));
}

template <class F>
auto ReadMember(const Json& object, const char* key, F&& read) -> decltype(read(object)) {
    auto it = object.find(key);
    if (it == object.end()) Fail(std::string("missing key \"") + key + "\"");
    try {
        return read(*it);
    } catch (TableFormatError& e) {
        e.AddContext(std::string("\"") + key + "\"");
        throw;
    }
}

template <class T, class F>
std::vector<T> AsList(const Json& value, F&& readElement) {
    const Json& array = RequireArray(value);
    std::vector<T> list;
    list.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            list.push_back(readElement(array[i]));
        } catch (TableFormatError& e) {
            e.AddContext("[" + std::to_string(i) + "]");
            throw;
        }
    }
    return list;
}

// A map is an array of [key, value] pairs; a repeated key fails.
template <class K, class V, class FK, class FV>
Dict<K, V> AsMap(const Json& value, FK&& readKey, FV&& readValue) {
    const Json& array = RequireArray(value);
    Dict<K, V> map;
    map.Reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            const Json& pair = array[i];
            if (!pair.is_array() || pair.size() != 2) Fail("expected a [key, value] pair");
            K key = readKey(pair[0]);
            V mapped = readValue(pair[1]);
            map.Add(std::move(key), std::move(mapped));
        } catch (TableFormatError& e) {
            e.AddContext("[" + std::to_string(i) + "]");
            throw;
        }
    }
    return map;
}

// The root of a one-row table: an array of exactly one element.
const Json& RequireSingleRow(const Json& root);

template <class R>
R ReadOneRow(const Json& root) {
    const Json& row = RequireSingleRow(root);
    try {
        return R(RequireObject(row));
    } catch (TableFormatError& e) {
        e.AddContext("row 0");
        throw;
    }
}

// Rows are read in file order; a failure names the row.
template <class F>
void ForEachRow(const Json& root, F&& visit) {
    const Json& rows = RequireArray(root);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            visit(RequireObject(rows[i]));
        } catch (TableFormatError& e) {
            e.AddContext("row " + std::to_string(i));
            throw;
        }
    }
}

// The table registered under name, as its class; absent or of another class is a lookup failure.
template <class T>
const T& TableOf(const TableRegistry& tables, const char* name) {
    const TableBase* const* found = tables.Find(name);
    const T* table = found ? dynamic_cast<const T*>(*found) : nullptr;
    if (!table) throw KeyNotFoundError(KeyText(std::string(name)));
    return *table;
}

}  // namespace cfg::detail
