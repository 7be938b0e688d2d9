#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One analytics parameter value of the kinds the senders use. Absent (monostate) stands for a value that is
// not known, such as an attribution value the service has not answered.
using AnalyticsValue = std::variant<std::monostate, int, std::int64_t, float, double, bool, std::string>;

// An analytics event's parameter map: text keys in insertion order. Setting a key that is present replaces
// its value in place. Main thread only.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    void Set(std::string_view key, AnalyticsValue value);
    void Set(std::string_view key, const char* text) { Set(key, AnalyticsValue(std::string(text ? text : ""))); }
    void Set(std::string_view key, std::string_view text) { Set(key, AnalyticsValue(std::string(text))); }
    void Set(std::string_view key, const std::string& text) { Set(key, AnalyticsValue(text)); }

    const AnalyticsValue* Find(std::string_view key) const;
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // As a JSON object in the same order (absent values as null), for the debug listeners.
    nlohmann::ordered_json ToJson() const;
    // "key=value, key=value", for log lines.
    static std::string ValueText(const AnalyticsValue& value);

private:
    std::vector<Entry> entries_;
};
