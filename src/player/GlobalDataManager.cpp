/*
 * Keeps progress, scores, settings, name, id and country in the preference store under fixed keys;
 * their getters read the store on each call, so there is no cached copy to refresh. The running
 * score is different: it lives in memory, masked. OnInit loads the checkpoint data and, when a
 * host is set, starts a country lookup that runs as a coroutine and writes its answer back through
 * Country. OnDestroy cancels that lookup through the token both share.
 */
#include "player/GlobalDataManager.h"

#include <algorithm>
#include <cctype>

#include "app/GameResponse.h"
#include "app/JsonHelper.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Ascii.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/prefs/PrefStore.h"
#include "player/PlayerServiceHooks.h"
#include "player/PlayerSoundSettings.h"
#include "player/SaveStore.h"
#include "player/UpdataManager.h"
#include "player/Utf8Text.h"

namespace {

// These strings are the keys of existing saves; changing one makes the stored value unreachable
// and brings back the default.
constexpr const char* kPassCP = "PassCP";
constexpr const char* kHighestScore = "HighestScore";
constexpr const char* kLastScore = "lastScore";
constexpr const char* kMergeTop = "MergeTop";
constexpr const char* kInterOpen = "InterOpen";
constexpr const char* kRating = "Rating";
constexpr const char* kBgMusic = "BgMusic";
constexpr const char* kEffectMusic = "EffectMusic";
constexpr const char* kShake = "shake";
constexpr const char* kUserName = "UserName";
constexpr const char* kUserID = "UserID";
constexpr const char* kCountry = "TCountry";
constexpr const char* kCPInfo = "CPInfo";
constexpr const char* kDefaultCountry = "Other";
constexpr std::size_t kMaxNameUnits = 20;

eng::PrefStore& Store() { return eng::PrefStore::Current(); }

// A country code as the lookup may store it: two or three ASCII letters.
bool IsCountryCode(std::string_view s) {
    return s.size() >= 2 && s.size() <= 3 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

const char* PMGameModeName(PMGameMode mode) {
    switch (mode) {
        case PMGameMode::PVE:
            return "PVE";
        case PMGameMode::PVP:
            return "PVP";
        case PMGameMode::LEVEL:
            return "LEVEL";
    }
    return "";
}

// A copy is a new manager: nothing running, no score.
GlobalDataManager::GlobalDataManager(const GlobalDataManager& other) : SceneSingleton(other) {}

int GlobalDataManager::passCP() const { return Store().GetInt(kPassCP, 1); }
void GlobalDataManager::passCP(int value) {
    // The store is written before the event, so a listener that calls passCP() already reads the
    // new value.
    Store().SetInt(kPassCP, value);
    UpdataManager::UpdatePassLvl.Invoke();
}

int GlobalDataManager::highest_score() const { return Store().GetInt(kHighestScore, 0); }
void GlobalDataManager::highest_score(int value) {
    Store().SetInt(kHighestScore, value);
    GameResponse::OnUpdateScore.Invoke(value);
}

int GlobalDataManager::last_Score() const { return Store().GetInt(kLastScore, 0); }
void GlobalDataManager::last_Score(int value) {
    Store().SetInt(kLastScore, value);
    // The same event as for the highest score, so a listener cannot tell from the value alone
    // which of the two changed.
    GameResponse::OnUpdateScore.Invoke(value);
}

int GlobalDataManager::mergeTop() const { return Store().GetInt(kMergeTop, 1); }
void GlobalDataManager::mergeTop(int value) { Store().SetInt(kMergeTop, value); }

int GlobalDataManager::interOpen() const { return Store().GetInt(kInterOpen, 0); }
void GlobalDataManager::interOpen(int value) { Store().SetInt(kInterOpen, value); }

int GlobalDataManager::isNeedRating() const { return Store().GetInt(kRating, 0); }
void GlobalDataManager::isNeedRating(int value) { Store().SetInt(kRating, value); }

// Sound is on until switched off, since a missing key reads as 1; shake below defaults to 0 and so
// starts off.
bool GlobalDataManager::bgMusic() const { return Store().GetInt(kBgMusic, 1) == 1; }
void GlobalDataManager::bgMusic(bool on) { Store().SetInt(kBgMusic, on ? 1 : 0); }

bool GlobalDataManager::effectMusic() const { return Store().GetInt(kEffectMusic, 1) == 1; }
void GlobalDataManager::effectMusic(bool on) { Store().SetInt(kEffectMusic, on ? 1 : 0); }

bool GlobalDataManager::shake() const { return Store().GetInt(kShake, 0) == 1; }
void GlobalDataManager::shake(bool on) { Store().SetInt(kShake, on ? 1 : 0); }

std::optional<std::string> GlobalDataManager::UserName() const {
    // Nullopt means no name was ever stored, which differs from a stored empty name.
    if (!Store().HasKey(kUserName)) return std::nullopt;
    return Store().GetString(kUserName);
}
void GlobalDataManager::UserName(std::string_view name) { Store().SetString(kUserName, Utf8Text::Sanitize(name)); }

// The first call creates and stores the id; later calls return that same one for as long as the
// key stays in the store.
std::string GlobalDataManager::UserID() {
    if (Store().HasKey(kUserID)) return Store().GetString(kUserID);
    std::string id = eng::NewGuid();
    Store().SetString(kUserID, id);
    return id;
}

std::string GlobalDataManager::Country() const { return Store().GetString(kCountry, kDefaultCountry); }
void GlobalDataManager::Country(std::string_view code) { Store().SetString(kCountry, Utf8Text::Sanitize(code)); }

// Writes the store only; the CPInfo member keeps its contents until LoadCPInfo runs.
void GlobalDataManager::SetCPInfo(const std::map<std::string, GameData::CPInfo>& map) {
    Store().SetString(kCPInfo, *JsonHelper::ToJson(map));
}

void GlobalDataManager::LoadCPInfo() {
    std::string text = SaveStore::ReadText(kCPInfo);
    std::map<std::string, GameData::CPInfo> map;
    JsonHelper::RecordReport report = JsonHelper::ReadRecord(text, map);
    // A failed read may have filled part of the map, so it is emptied rather than used half done.
    // The report still gets the raw text.
    if (report.outcome == JsonHelper::RecordOutcome::Failed) map.clear();
    SaveStore::ReportLoad(kCPInfo, text, report);
    CPInfo = std::move(map);
}

void GlobalDataManager::score(int value) {
    // Listeners get the plain value before the field changes, so one that reads the score back
    // during this call still finds the previous one.
    UpdataManager::UpdateScore.Invoke(value);
    // XOR with the same key undoes itself: with value 5 and a key of 3 the field holds 6, and 6 ^
    // 3 gives 5 again.
    maskedScore_ = static_cast<std::uint32_t>(value) ^ score_anti_key;
}

void GlobalDataManager::GameStartEvent(PMGameMode mode) {
    PlayerServiceHooks::SendEvent("GameStart", {{"mode", PMGameModeName(mode)}});
}

std::pair<bool, std::string> GlobalDataManager::IsNameRight(std::string_view name) {
    if (name.empty()) return {false, "null"};
    // Length is counted in UTF-16 units, not bytes: 20 passes and 21 fails. A character outside
    // the basic plane takes two units, so ten of them fit and eleven, at 22, do not.
    if (Utf8Text::Utf16Length(name) > kMaxNameUnits) return {false, "outoflength"};
    return {true, ""};
}

std::string GlobalDataManager::CountryLanguage() {
    std::string name = PlayerServiceHooks::SystemLanguage();
    // Lowercase serves the search only: "ChineseSimplified" becomes "Chinese", while "French"
    // comes back with its own casing.
    return eng::Ascii::Lower(name).find("chinese") != std::string::npos ? "Chinese" : name;
}

// The strings are taken by value because a coroutine's reference parameters could dangle once it
// suspends.
eng::Task<eng::HttpResponse> GlobalDataManager::HttpGet(std::string url, std::optional<std::string> putData,
                                                        eng::CancellationToken token) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Get;
    request.url = std::move(url);
    if (putData) request.body = std::move(*putData);
    request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
    request.connectTimeout = kLookupConnectTimeout;
    request.timeout = kLookupTimeout;
    eng::HttpResponse response = co_await eng::IHttpClient::Current().Send(std::move(request), token);
    // Cancellation leaves as an exception, while other failures come back as a response for the
    // caller to check through ok.
    if (response.result == eng::HttpResult::Canceled) throw eng::TaskCanceledException();
    co_return response;
}

void GlobalDataManager::OnInit() {
    PlayerSoundSettings::Install();
    curCheckPoint = passCP();
    LoadCPInfo();
    PlayerServiceHooks::StartAnalytics();
    // Collapses any positive count to 1 at each start: 7 becomes 1, and 0 stays 0.
    if (interOpen() > 0) interOpen(1);
    // Which host the lookup asks is part of the start-up log, so a run shows whether it leaves this machine.
    if (countryLookupHost.empty()) {
        ZelmorDebug::Log("country lookup: none");
    } else {
        ZelmorDebug::Log("country lookup: " + countryLookupHost + "/json/");
        countryLookup_ = LookUpCountry(eng::Handle<GlobalDataManager>(this), lifetime_.Token());
    }
}

void GlobalDataManager::OnDestroy() {
    // Cancelled before the base teardown, so a pending lookup is told to stop while the manager is
    // still whole.
    lifetime_.Cancel();
    SceneSingleton::OnDestroy();
}

eng::Task<void> GlobalDataManager::LookUpCountry(eng::Handle<GlobalDataManager> self, eng::CancellationToken token) {
    eng::HttpResponse r;
    try {
        r = co_await self->HttpGet(countryLookupHost + "/json/", std::nullopt, token);
    } catch (const eng::TaskCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(eng::Format("country lookup: {0}", e.what()));
        co_return;
    }
    // The manager may have been destroyed during the wait, so the handle is tested before anything
    // below uses it.
    if (!self) co_return;
    if (!r.ok) {
        ZelmorDebug::Log(eng::Format("请求国家结果失败: {0} 错误详细：{1}错误码: {2}", eng::HttpResultName(r.result),
                                     r.error, r.code));
        co_return;
    }
    ZelmorDebug::Log("请求国家结果成功：" + Utf8Text::Sanitize(r.text));
    std::optional<nlohmann::json> tree = JsonHelper::ToTree<nlohmann::json>(r.text);
    if (!tree || !tree->is_object()) {
        ZelmorDebug::LogError("country lookup: the reply is not a JSON object");
        co_return;
    }
    const nlohmann::json& reply = *tree;
    auto code = reply.find("country_code");
    // "US" or "USA" is stored; "U1", "USAX" or a number is refused with a warning. A reply without
    // the field changes nothing and gives no warning.
    if (code != reply.end() && code->is_string() && IsCountryCode(code->get_ref<const std::string&>()))
        self->Country(code->get<std::string>());
    else if (code != reply.end())
        ZelmorDebug::LogWarning("country lookup: \"country_code\" is not a country code; the country is kept");
    ZelmorDebug::LogError("国家：" + self->Country());
}
