/*
 * Runs stamina recovery and infinite periods from Unix-second marks in the player record, so time
 * that passed between two updates, however long, is credited by the next one. Start decides
 * whether an infinite period is still open; after that each Refresh either counts that period down
 * or advances recovery. Adding and spending change only the count, and the following Refresh
 * starts, continues or clears the recovery mark to match.
 */
#include "player/StaminaMgr.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/LocalizationMgr.h"

namespace {

PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }

}  // namespace

void StaminaMgr::OnInit() {
    lb_GameConfigurationConfig = PlayerDataTables::GameConfiguration();
    WantUpdate();
}

void StaminaMgr::Start() { RefreshIsInfiniteMode(); }

int StaminaMgr::OneStaminaRecoverSecond() const {
    int period = lb_GameConfigurationConfig ? lb_GameConfigurationConfig->OneStaminaRecoverSecond() : 1800;
    // Refresh divides by this period, so a table value below 1 becomes one second.
    return period < 1 ? 1 : period;
}

int StaminaMgr::MaxStaminaRecover() const {
    return lb_GameConfigurationConfig ? lb_GameConfigurationConfig->MaxStaminaRecover() : 5;
}

int StaminaMgr::stamina() { return Player().stamina(); }

bool StaminaMgr::AddStamina(int num) {
    if (num <= 0) return false;
    // No cap is applied here. Refresh treats a count at or above the maximum as full and does not
    // trim it.
    Player().stamina(Player().stamina() + num);
    return true;
}

bool StaminaMgr::SubStamina(int num) {
    int now = Player().stamina();
    // All or nothing: with 1 left, a cost of 2 changes nothing and returns false.
    if (num <= 0 || now <= 0 || now - num < 0) return false;
    Player().stamina(now - num);
    return true;
}

bool StaminaMgr::IsStamainEnough() { return isInfiniteStaminaTimeMode || Player().stamina() > 0; }

std::optional<std::int64_t> StaminaMgr::ParseMark(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "12x" instead of reading it as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string StaminaMgr::FormatMmSs(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return buf;
}

// Total hours, so a period of more than a day does not read as a few hours.
std::string StaminaMgr::FormatHhMmSs(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return buf;
}

void StaminaMgr::RefreshIsInfiniteMode() {
    std::int64_t now = Utils::GetCurrentTimestamp();
    const std::string& stored = Player().infiniteStaminaTime();
    std::optional<std::int64_t> end = ParseMark(stored);
    if (!stored.empty() && !end)
        ZelmorDebug::LogWarning("StaminaMgr: unreadable infinite-stamina mark \"" + stored + "\" dropped");
    if (!end || now >= *end) {
        // Erasing an expired or unreadable mark also keeps the warning above from repeating on the
        // next call.
        if (!stored.empty()) Player().infiniteStaminaTime("");
        isInfiniteStaminaTimeMode = false;
        return;
    }
    isInfiniteStaminaTimeMode = true;
    // Leaving Full matters when the period ends: with a full count, Refresh returns early in state
    // Full and would leave the old countdown text standing.
    stamainStte = StamainStte::Inifinite;
}

void StaminaMgr::AddInfiniteStaminaTime(double minutes) {
    std::int64_t now = Utils::GetCurrentTimestamp();
    std::optional<std::int64_t> end = ParseMark(Player().infiniteStaminaTime());
    // An open period is extended from its end, an absent or expired one starts now. With 600 s
    // left, adding 30 minutes gives 2400 s.
    double base = static_cast<double>(!end || *end <= now ? now : *end);
    auto until = static_cast<std::int64_t>(std::floor(base + minutes * 60.0));
    Player().infiniteStaminaTime(std::to_string(until));
    RefreshIsInfiniteMode();
}

void StaminaMgr::Refresh() {
    std::int64_t now = Utils::GetCurrentTimestamp();
    if (isInfiniteStaminaTimeMode) {
        std::optional<std::int64_t> end = ParseMark(Player().infiniteStaminaTime());
        std::int64_t left = end ? *end - now : 0;
        // A missing mark counts as run out too. RefreshIsInfiniteMode ends the mode, and recovery
        // resumes with the next Refresh.
        if (left <= 0) {
            RefreshIsInfiniteMode();
            return;
        }
        staminaRecoverTime_ = FormatHhMmSs(left);
        return;
    }
    int max = MaxStaminaRecover();
    if (Player().stamina() >= max) {
        // Limits the text lookup and the mark write to the step that enters Full.
        if (stamainStte == StamainStte::Full) return;
        stamainStte = StamainStte::Full;
        staminaRecoverTime_ = LocalizationMgr::GetString("Full");
        // With no mark, the first spend below the maximum starts a fresh period; an old mark would
        // credit the time spent at full.
        Player().beginStaminaRecoverTime("");
        return;
    }
    stamainStte = StamainStte::Recover;
    const std::string& stored = Player().beginStaminaRecoverTime();
    std::optional<std::int64_t> mark = ParseMark(stored);
    if (!stored.empty() && !mark)
        ZelmorDebug::LogWarning("StaminaMgr: unreadable recovery mark \"" + stored + "\" restarted");
    int period = OneStaminaRecoverSecond();
    // A difference below 1 includes a mark in the future, as after the device clock was set back;
    // recovery then restarts from now.
    if (!mark || now - *mark < 1) {
        Player().beginStaminaRecoverTime(std::to_string(now));
        // A heart just spent: the counter says how long the next one takes, not "Full" next to 4 hearts.
        staminaRecoverTime_ = FormatMmSs(period);
        return;
    }
    std::int64_t elapsed = now - *mark;
    if (elapsed > period) {
        std::int64_t gained = elapsed / period;
        // Keeps the part of a period already waited. With a period of 1800 and 4000 s elapsed, 2
        // units are gained and the mark moves to 400 s ago.
        Player().beginStaminaRecoverTime(std::to_string(now - elapsed % period));
        // Summed in 64 bits and capped before the cast, since a very old mark can yield more units
        // than an int holds.
        std::int64_t total = Player().stamina() + gained;
        Player().stamina(total < max ? static_cast<int>(total) : max);
        staminaRecoverTime_ = FormatMmSs(period);
    } else {
        staminaRecoverTime_ = FormatMmSs(period - elapsed);
    }
}
