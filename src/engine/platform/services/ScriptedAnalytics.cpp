/*
 * Stores logged events and the latest unanswered callback of each request kind, so a test can
 * inspect the former and answer the latter when it likes. CheckDependencies and GetAppInstanceId
 * only park the callback; the matching Answer call runs it once and empties the slot.
 */
#include "engine/platform/services/ScriptedAnalytics.h"

namespace eng {

// The first match wins when a key was logged twice. The pointer is into `parameters` and is good
// only while this Logged is kept unchanged.
const AnalyticsParameter* ScriptedAnalytics::Logged::Find(std::string_view key) const {
    for (const auto& p : parameters)
        if (p.name == key) return &p;
    return nullptr;
}

std::optional<std::string> ScriptedAnalytics::Logged::Text(std::string_view key) const {
    const AnalyticsParameter* p = Find(key);
    // Kinds are not converted: a parameter logged as the integer 5 answers Int, while Text and
    // Double give none.
    if (!p || !std::holds_alternative<std::string>(p->value)) return std::nullopt;
    return std::get<std::string>(p->value);
}

std::optional<std::int64_t> ScriptedAnalytics::Logged::Int(std::string_view key) const {
    const AnalyticsParameter* p = Find(key);
    if (!p || !std::holds_alternative<std::int64_t>(p->value)) return std::nullopt;
    return std::get<std::int64_t>(p->value);
}

std::optional<double> ScriptedAnalytics::Logged::Double(std::string_view key) const {
    const AnalyticsParameter* p = Find(key);
    if (!p || !std::holds_alternative<double>(p->value)) return std::nullopt;
    return std::get<double>(p->value);
}

std::vector<std::string> ScriptedAnalytics::Logged::Keys() const {
    std::vector<std::string> keys;
    for (const auto& p : parameters) keys.push_back(p.name);
    return keys;
}

void ScriptedAnalytics::CheckDependencies(std::function<void(DependencyStatus)> answer) {
    ++dependencyChecks;
    // A second check before the first is answered replaces it, and the first callback is then not
    // called.
    dependencyAnswer_ = std::move(answer);
}

void ScriptedAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    logged_.push_back({std::string(name), parameters});
}

void ScriptedAnalytics::GetAppInstanceId(std::function<void(std::string)> answer) {
    ++instanceIdRequests;
    instanceIdAnswer_ = std::move(answer);
}

bool ScriptedAnalytics::AnswerDependencies(DependencyStatus status) {
    if (!dependencyAnswer_) return false;
    // Emptied before the call, so an answer that asks again parks a new request which this call
    // does not wipe.
    auto answer = std::exchange(dependencyAnswer_, nullptr);
    answer(status);
    return true;
}

bool ScriptedAnalytics::AnswerInstanceId(const std::string& id) {
    if (!instanceIdAnswer_) return false;
    auto answer = std::exchange(instanceIdAnswer_, nullptr);
    answer(id);
    return true;
}

std::vector<std::string> ScriptedAnalytics::LoggedNames() const {
    std::vector<std::string> names;
    for (const auto& e : logged_) names.push_back(e.name);
    return names;
}

std::vector<ScriptedAnalytics::Logged> ScriptedAnalytics::Named(std::string_view name) const {
    std::vector<Logged> out;
    for (const auto& e : logged_)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace eng
