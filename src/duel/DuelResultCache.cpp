/*
 * Keeps unsent duel results in the saved player data and posts them later. Pausing stores a
 * provisional loss and resuming in the same launch takes it back, so a loss remains if the app
 * never resumes. Resending walks a copy and removes each result from the live list once its post
 * succeeds; failed ones stay for another launch.
 */
#include "duel/DuelResultCache.h"

#include <algorithm>
#include <iterator>

#include "app/AppSession.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRankHelper.h"

void DuelResultCache::OnPause(bool paused) {
    if (!PlayerSaveHelper::InstanceNotAutoCreate()) return;
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) return;
    auto& list = pd->mPvpResultSendCachedList();
    if (paused) {
        Add({.isFailMsgByNet = false, .isWin = false, .currentAppOpenID = AppSession::AppOpenID});
        eng::Log::Info("触发PvpResultSendCached add");
        return;
    }
    // Walking backwards keeps the unvisited indices valid while erasing. Results that failed over
    // the network, or that carry another launch's id, are kept.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i].isFailMsgByNet && list[i].currentAppOpenID == AppSession::AppOpenID) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            eng::Log::Info("触发PvpResultSendCached remove");
        }
    }
    pd->Save();
}

void DuelResultCache::Add(PvpResultSendCached entry) {
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) return;
    auto& list = pd->mPvpResultSendCachedList();
    // New results go to the back, so trimming from the front gives up the oldest.
    list.push_back(std::move(entry));
    while (list.size() > kMaxCachedResults) list.erase(list.begin());
    pd->Save();
}

eng::Task<void> DuelResultCache::Resend() {
    auto* pd = PlayerSave_PlayerDataManager::InstanceNotAutoCreate();
    if (!pd) co_return;
    // The manager can be destroyed while a post is awaited, so it is held by handle and checked
    // after each one.
    eng::Handle<PlayerSave_PlayerDataManager> owner(pd);
    auto& saved = pd->mPvpResultSendCachedList();
    if (saved.empty()) co_return;
    // Appends elsewhere are not capped: the oldest beyond the cap are given up here.
    if (saved.size() > kMaxCachedResults) {
        eng::Log::Warning(
            eng::Format("{0} unsent duel results, the oldest beyond {1} dropped", saved.size(), kMaxCachedResults));
        // Keeps the newest entries: with a cap of 10 and 13 saved, the first 3 go.
        saved.erase(saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(kMaxCachedResults));
    }
    // A copy to walk: the live list may change while a post is on its way.
    std::vector<PvpResultSendCached> pending = saved;
    auto* g = GlobalDataManager::Instance();
    std::string id = g ? g->UserID() : "", name = g ? g->UserName().value_or("") : "";
    std::string country = g ? GlobalDataManager::CountryLanguage() : "";
    for (std::size_t i = pending.size(); i-- > 0;) {
        const PvpResultSendCached entry = pending[i];
        bool ok = co_await ZelmorRankHelper::PostPvpResultData(id, name, entry.isWin, country);
        if (!owner.Get()) co_return;
        if (!ok) {
            eng::Log::Info("从缓存中发送该玩家的PVP结果失败,下次再发!");
            continue;
        }
        // The live list is fetched anew and searched by value, because positions in the copy may
        // no longer match it.
        auto& list = owner->mPvpResultSendCachedList();
        auto same = [&entry](const PvpResultSendCached& e) {
            return e.isFailMsgByNet == entry.isFailMsgByNet && e.isWin == entry.isWin &&
                   e.currentAppOpenID == entry.currentAppOpenID;
        };
        // The search runs from the back and removes one equal entry, so duplicates each need their
        // own successful post. For a match at index 2, it.base() points at index 3, and stepping
        // on once first gives index 2, which erase needs.
        if (auto it = std::find_if(list.rbegin(), list.rend(), same); it != list.rend())
            list.erase(std::next(it).base());
        eng::Log::Info(eng::Format("成功从缓存中发送该玩家的PVP结果,isWin:{0};isFailMsgByNet:{1}",
                                   entry.isWin ? "True" : "False", entry.isFailMsgByNet ? "True" : "False"));
    }
    // One save covers the trimming and all removals.
    if (owner.Get()) owner->Save();
}

void DuelResultCache::ResendOnce() {
    if (resentForLaunch_ && *resentForLaunch_ == AppSession::AppOpenID) return;
    // Marked before the posts run, so a second call in this launch does nothing, even if some of
    // them fail.
    resentForLaunch_ = AppSession::AppOpenID;
    (void)Resend();
}
