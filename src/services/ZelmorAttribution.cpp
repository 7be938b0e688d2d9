/*
 * Asks the attribution service for its data and keeps the answer in one process-wide record backed
 * by the preference store. OnInit and each return from pause run Connect, which ends in
 * RequestAttribute; the answer is posted to the main thread, where StoreAnswer edits the kept
 * record in place and writes it out. Once the record is ready, later connections no longer ask.
 */
#include "services/ZelmorAttribution.h"

#include "app/ZelmorDebug.h"
#include "engine/platform/services/AttributionService.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/prefs/PrefStore.h"
#include "engine/task/MainThread.h"
#include "services/ServicesSettings.h"

namespace {

struct KeptRecord {
    ZelmorAttr record;
    const eng::PrefStore* readFrom = nullptr;
    // Separate from readFrom, because a null readFrom is also a valid state: the record was set up
    // while there was no store.
    bool read = false;
};

KeptRecord& Kept() {
    static KeptRecord kept;
    return kept;
}

}  // namespace

ZelmorAttr& ZelmorAttribution::CurZelmorAttr() {
    KeptRecord& kept = Kept();
    eng::PrefStore* store = eng::PrefStore::HasCurrent() ? &eng::PrefStore::Current() : nullptr;
    // The store's address tells whether the record belongs to the current store. A default record
    // made without a store is replaced once a store appears.
    if (kept.read && kept.readFrom == store) return kept.record;
    kept.read = true;
    kept.readFrom = store;
    kept.record = ZelmorAttr();
    // Parsed once, not on every event: a bad stored text must never break sending.
    if (store && store->HasKey(ZelmorAttr::kPrefKey)) {
        std::string text = store->GetString(ZelmorAttr::kPrefKey);
        ZelmorDebug::Log("当前归因信息打印:" + text);
        if (auto parsed = ZelmorAttr::FromJson(text))
            kept.record = std::move(*parsed);
        else
            ZelmorDebug::LogError("ZelmorAttr is null");
    }
    return kept.record;
}

void ZelmorAttribution::ForgetRecord() { Kept() = KeptRecord{}; }

void ZelmorAttribution::Connect() {
    eng::AttributionService& service = eng::PlatformServices::Attribution();
    // While this stays false SetCustomUserID does nothing; the next return from pause tries again.
    instance = service.GetInstance(ServicesSettings::Current().attributionApiKey);
    if (!instance) {
        ZelmorDebug::LogError("attribution service: no handle for the API key");
        return;
    }
    service.SetStoreType(eng::AttributionStoreType::GooglePlay);
    service.Connect();
    service.SubscribeToAdImpressions();
    RequestAttribute();
}

void ZelmorAttribution::RequestAttribute() {
    if (CurZelmorAttr().isReady) return;
    ZelmorDebug::Log("开始获取归因数据");
    // The answer may arrive after this object is gone, so the callbacks carry a handle and look it
    // up only in the posted job.
    eng::Handle<ZelmorAttribution> self(this);
    eng::PlatformServices::Attribution().RequestAttributionData([self](std::map<std::string, std::string> answer) {
        ZelmorDebug::Log("获取归因数据成功", ZelmorDebug::kGreen);
        // The answer may come on any thread; the record and the store are touched on the main thread only.
        eng::MainThread::Post([self, answer = std::move(answer)] {
            if (ZelmorAttribution* attribution = self.Get()) attribution->StoreAnswer(answer);
        });
    });
}

// Replaces all the values: a key the answer lacks turns absent even if it held a value, and other
// keys in the answer are ignored.
void ZelmorAttribution::StoreAnswer(const std::map<std::string, std::string>& answer) {
    ZelmorAttr& record = CurZelmorAttr();
    for (auto& [key, value] : record.AttrDict) {
        auto it = answer.find(key);
        if (it != answer.end())
            value = it->second;
        else
            value.reset();
    }
    for (const auto& [key, value] : record.AttrDict)
        ZelmorDebug::Log("归因参数,key:" + key + ",value:" + (value ? *value : std::string("null")));
    // Set before ToJson, so the stored text carries it and the next start does not ask again.
    record.isReady = true;
    eng::PrefStore& prefs = eng::PrefStore::Current();
    prefs.SetString(ZelmorAttr::kPrefKey, record.ToJson());
    prefs.Save();
}

void ZelmorAttribution::SetCustomUserID(const std::string& id) {
    if (!instance) return;
    eng::PlatformServices::Attribution().SetCustomerUserId(id);
}

void ZelmorAttribution::OnApplicationPause(bool paused) {
    if (!paused) Connect();
}
