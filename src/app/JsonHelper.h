#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

// Records to JSON text and back, by field name, through nlohmann-json: a record type provides
// to_json/from_json (NLOHMANN_DEFINE_TYPE_INTRUSIVE and friends). "None" is an empty optional.
class JsonHelper {
public:
    enum class JsonLib { PlainJson = 0, MessagePack = 1 };

    template <class T>
    static std::optional<std::string> ToJson(const T& obj, JsonLib libType = JsonLib::PlainJson) {
        if (libType != JsonLib::PlainJson) return std::nullopt;
        return nlohmann::json(obj).dump();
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
        return nlohmann::json::parse(jsonString).get<T>();
    }

    // Writes (replacing) the file; the back-end switch is not consulted here. Failures are logged.
    template <class T>
    static bool ToJsonFile(const T& obj, const std::string& fullFilePath, JsonLib /*libType*/ = JsonLib::PlainJson) {
        if (fullFilePath.empty()) return false;
        try {
            std::string text = nlohmann::json(obj).dump();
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
};
