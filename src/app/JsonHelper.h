#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RecordJson.h"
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

// The game's one way between its records and JSON text: saves, ranking requests and replies, attribution.
// A record either lists its Fields (the saved records; their text form is RecordJson's) or provides
// to_json/from_json (PLUMORA_JSON_RECORD, NLOHMANN_DEFINE_TYPE_INTRUSIVE and friends). "None" is an empty
// optional. Text is written as nlohmann::ordered_json, keeping the members in the order the record's to_json
// gives them (a to_json written for nlohmann::json only gives them sorted), and invalid UTF-8 in a text is
// written as U+FFFD instead of failing the whole record.
class JsonHelper {
public:
    enum class JsonLib { PlainJson = 0, MessagePack = 1 };

    using RecordOutcome = RecordJson::Outcome;
    using RecordReport = RecordJson::ReadReport;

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
    // nlohmann::json::exception to the caller (a Fields record that does not fit: std::invalid_argument).
    template <class T>
    static std::optional<T> ToObject(std::string_view jsonString, JsonLib libType = JsonLib::PlainJson) {
        if (jsonString.empty() || libType != JsonLib::PlainJson) return std::nullopt;
        if constexpr (JsonHoldsRecords<T>::value) {
            const RecordJson::Json tree = RecordJson::Json::parse(jsonString);
            T value{};
            std::vector<std::string> bad;
            if (!RecordJson::Read(tree, value, bad, ""))
                throw std::invalid_argument("the text does not fit the record");
            if (!bad.empty()) throw std::invalid_argument("a member that does not fit: " + bad.front());
            return value;
        } else if constexpr (nlohmann::detail::is_basic_json<T>::value)  // a tree keeps its member order
            return T::parse(jsonString);
        else
            return nlohmann::json::parse(jsonString).get<T>();
    }

    // The saved records' lenient reading: from the record's defaults, every member that fits is set, the rest
    // are reported (the save managers keep such text aside); never throws.
    template <class T>
    static RecordReport ReadRecord(std::string_view jsonString, T& record) {
        return RecordJson::FromText(jsonString, record);
    }

    // Appends ToJson's text of a Fields record to `out`, so a record saved in play can reuse one buffer.
    template <class T>
    static void AppendJson(const T& record, std::string& out) {
        RecordJson::AppendText(record, out);
    }

    // The text indented by `indent` spaces a level, as files that people read and edit are written (the level
    // files, the editor's settings); members and invalid UTF-8 as ToJson has them.
    template <class T>
    static std::string ToIndentedJson(const T& obj, int indent = 2) {
        static_assert(!JsonHoldsRecords<T>::value, "saved records are written on one line");
        return Dump(obj, indent);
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
    static std::string Dump(const T& obj, int indent = -1) {
        constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
        if constexpr (JsonHoldsRecords<T>::value) {
            return RecordJson::ToText(obj);
        } else if constexpr (std::is_same_v<T, nlohmann::ordered_json> || std::is_same_v<T, nlohmann::json>) {
            return obj.dump(indent, ' ', false, kReplace);
        } else if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
            return nlohmann::ordered_json(obj).dump(indent, ' ', false, kReplace);
        } else {
            // Records whose to_json takes only nlohmann::json cannot keep their order; they still dump safely.
            return nlohmann::json(obj).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
};
