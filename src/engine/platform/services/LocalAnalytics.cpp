/*
 * Records analytics events in a bounded queue and, if a file is configured, appends each one to it
 * as a line of JSON. LogEvent does its work before returning, while the dependency check and the
 * instance id are answered later through RunLater. The file is opened by the first event that
 * needs it; one failed open turns file output off for the rest of the object's life, and the queue
 * carries on alone.
 */
#include "engine/platform/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/platform/services/StandInDelay.h"

namespace eng {
namespace {

// Zero padding gives fixed-width fields (month 3 becomes 03, 7 ms becomes 007), so stamps sort by
// time as plain text.
std::string UtcStamp() {
    CivilTime t = Clock::UtcNowCivil();
    return Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}Z", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options) : options_(std::move(options)) {}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> answer) {
    Log::Info("[LocalAnalytics] CheckDependencies");
    // Returns before anything is scheduled, so the callback is dropped without being called.
    if (options_.dependencies == LocalAnalyticsOptions::Dependencies::Never) return;
    DependencyStatus status = options_.dependencies == LocalAnalyticsOptions::Dependencies::Available
                                  ? DependencyStatus::Available
                                  : DependencyStatus::UnavailableOther;
    RunLater(options_.answerDelayMs, alive_, [answer = std::move(answer), status] {
        Log::Info(std::string("[LocalAnalytics] dependencies: ") + DependencyStatusName(status));
        answer(status);
    });
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    LoggedAnalyticsEvent event{UtcStamp(), std::string(name), parameters};
    if (!options_.file.empty() && !fileFailed_) {
        if (!out_.is_open()) {
            // The error code overload keeps a failed directory creation from throwing; the open
            // below then fails and reports it.
            std::error_code ec;
            std::filesystem::create_directories(options_.file.parent_path(), ec);
            out_.open(options_.file, std::ios::app | std::ios::binary);
            if (!out_) {
                fileFailed_ = true;
                Log::Error("[LocalAnalytics] cannot open " + options_.file.string() + "; events stay in memory");
            }
        }
        if (out_) {
            out_ << ToJsonLine(event) << '\n';
            // Flushed per event so that lines already logged survive a crash of the process.
            out_.flush();
        }
    }
    // Comes last because the move empties the event, which the file line still needed. With
    // keepInMemory at 0 the loop removes it again at once.
    recent_.push_back(std::move(event));
    while (recent_.size() > options_.keepInMemory) recent_.pop_front();
}

void LocalAnalytics::GetAppInstanceId(std::function<void(std::string)> answer) {
    // Made on the first request and then reused, so each caller gets the same id while this object
    // lives.
    if (instanceId_.empty()) {
        for (char c : NewGuid())
            if (c != '-') instanceId_ += c;
    }
    RunLater(options_.answerDelayMs, alive_, [answer = std::move(answer), id = instanceId_] { answer(id); });
}

std::string LocalAnalytics::ToJsonLine(const LoggedAnalyticsEvent& event) {
    // Starts as an object so that an event without parameters is written with {} and not null. If
    // a name occurs twice, the later value wins.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["name"] = event.name;
    line["params"] = std::move(params);
    // An indent of -1 keeps the event on one line, and invalid UTF-8 is replaced instead of making
    // dump throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace eng
