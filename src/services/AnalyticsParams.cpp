/*
 * Stores event parameters as a plain list searched from the front, which keeps insertion order for
 * iteration and for the JSON. Both output methods visit the variant and need their own branch for
 * an absent value.
 */
#include "services/AnalyticsParams.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    // Goes through Set, so a key repeated in the list keeps its first position and takes its last
    // value.
    for (const auto& [k, v] : entries) Set(k, v);
}

void AnalyticsParams::Set(std::string_view key, AnalyticsValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            // Replacing in place keeps the order: a=1, b=2, then a=3 gives a=3, b=2.
            v = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer refers into the list, so don't keep it across a later Set or Clear.
const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

nlohmann::ordered_json AnalyticsParams::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [k, v] : entries_) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    out[k] = nullptr;
                else
                    out[k] = x;
            },
            v);
    }
    return out;
}

std::string AnalyticsParams::ValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else
                return eng::Format("{0}", x);
        },
        value);
}
