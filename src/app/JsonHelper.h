#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

// Like NLOHMANN_DEFINE_TYPE_INTRUSIVE, for every json type (that macro of the installed library serves only
// nlohmann::json, whose members are sorted): records declared with it keep their member order in JsonHelper.
#define PLUMORA_JSON_RECORD(Type, ...)                                                                       \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    friend void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    friend void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                           \
    }

// Records to JSON text and back, by field name, through nlohmann-json: a record type provides
// to_json/from_json (PLUMORA_JSON_RECORD, NLOHMANN_DEFINE_TYPE_INTRUSIVE and friends). "None" is an empty
// optional. Text is written as nlohmann::ordered_json, keeping the members in the order the record's to_json
// gives them (a to_json written for nlohmann::json only gives them sorted), and invalid UTF-8 in a text is
// written as U+FFFD instead of failing the whole record.
class JsonHelper {
public:
    enum class JsonLib { PlainJson = 0, MessagePack = 1 };

    template <class T>
    static std::optional<std::string> ToJson(const T& obj, JsonLib libType = JsonLib::PlainJson) {
        if (libType != JsonLib::PlainJson) return std::nullopt;
        return Dump(obj);
    }
    template <class T>
    static std::optional<std::string> ToJson(const T* obj, JsonLib libType = JsonLib::PlainJson) {
        if (!obj) return std::nullopt;
        return ToJson(*obj, libType);
    }

    // Empty text or another back end: none. Text that is not JSON, or does not fit T, throws
    // nlohmann::json::exception to the caller.
    template <class T>
    static std::optional<T> ToObject(std::string_view jsonString, JsonLib libType = JsonLib::PlainJson) {
        if (jsonString.empty() || libType != JsonLib::PlainJson) return std::nullopt;
        // A tree is read as itself, so an ordered one keeps its member order.
        if constexpr (nlohmann::detail::is_basic_json<T>::value)
            return T::parse(jsonString);
        else
            return nlohmann::json::parse(jsonString).get<T>();
    }

    // Writes (replacing) the file; the back-end switch is not consulted here. Failures are logged.
    template <class T>
    static bool ToJsonFile(const T& obj, const std::string& fullFilePath, JsonLib /*libType*/ = JsonLib::PlainJson) {
        if (fullFilePath.empty()) return false;
        try {
            std::string text = Dump(obj);
            std::ofstream out(fullFilePath, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot open " + fullFilePath);
            out << text;
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + fullFilePath);
            return true;
        } catch (const std::exception& e) {
            eng::Log::Error(e.what());
            return false;
        }
    }

    template <class T>
    static std::optional<T> ToObjectWithPath(const std::string& jsonFilePath, JsonLib libType = JsonLib::PlainJson) {
        if (jsonFilePath.empty()) return std::nullopt;
        std::ifstream in(jsonFilePath, std::ios::binary);
        if (!in) return std::nullopt;  // a failed read counts as no text
        std::ostringstream text;
        text << in.rdbuf();
        return ToObject<T>(text.str(), libType);
    }

    // The JSON tree of a text, for records read field by field: none for empty text, text that is not JSON or
    // another back end; never throws.
    template <class Tree = nlohmann::ordered_json>
    static std::optional<Tree> ToTree(std::string_view jsonString, JsonLib libType = JsonLib::PlainJson) {
        if (jsonString.empty() || libType != JsonLib::PlainJson) return std::nullopt;
        Tree tree = Tree::parse(jsonString, nullptr, false);
        if (tree.is_discarded()) return std::nullopt;
        return tree;
    }

private:
    template <class T>
    static std::string Dump(const T& obj) {
        constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
        // Records whose to_json takes only nlohmann::json cannot keep their order; they still dump safely.
        if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>)
            return nlohmann::ordered_json(obj).dump(-1, ' ', false, kReplace);
        else
            return nlohmann::json(obj).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};
