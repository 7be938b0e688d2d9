/*
 * Keeps the running buffs of one owner and moves them between their pools and that owner. InitSet
 * comes first, since Attach binds buffs to the owner and node stored there. Adding by id takes an
 * instance from BuffManager, adding an instance uses the caller's, and both go through Attach. On
 * removal the entry leaves the list before the buff is stopped and handed to BuffManager.
 */
#include "level/BuffHandler.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "level/BuffManager.h"

void BuffHandler::InitSet(IBuffable* owner, eng::Node* trans) {
    buffDic.clear();
    buffOwner = owner;
    buffTrans = trans;
}

void BuffHandler::SetBuffTransform(BuffBase* buffBase, eng::Node* trans) {
    if (!buffBase) return;
    eng::Node& n = buffBase->node();
    n.SetParent(trans, false);
    n.SetLocalPosition({0, 0, 0});
    n.SetLocalEulerAngles({0, 0, 0});
    n.SetLocalScale({1, 1, 1});
}

BuffBase* BuffHandler::GetBuff(int id) const {
    for (const auto& [key, h] : buffDic)
        if (key == id) return h.Get();
    return nullptr;
}

BuffBase* BuffHandler::GetBuff(const BuffBase* buffBase) const {
    if (!buffBase) return nullptr;
    BuffBase* held = GetBuff(buffBase->id());
    return held == buffBase ? held : nullptr;
}

void BuffHandler::AddBuff(int id) {
    // Tested before the pool is asked, so a duplicate id takes no instance out.
    if (Contains(id)) {
        ZelmorDebug::LogWarning("已经拥有此buff，不再添加！");
        return;
    }
    BuffManager* buffs = BuffManager::InstanceNotAutoCreate();
    BuffBase* buff = buffs ? buffs->GetBuff(id) : nullptr;
    if (!buff) {
        ZelmorDebug::LogError("Buff不能为null！");
        return;
    }
    Attach(buff, true);
}

void BuffHandler::AddBuff(BuffBase* buffBase) {
    if (!buffBase) {
        ZelmorDebug::LogError("Buff不能为null！");
        return;
    }
    if (Contains(buffBase->id())) {
        ZelmorDebug::LogWarning("已经拥有此buff，不再添加！");
        return;
    }
    // With false, an unfit buff stays with the caller who supplied it.
    Attach(buffBase, false);
}

void BuffHandler::Attach(BuffBase* buff, bool returnUnfit) {
    auto [ok, detail] = buff->TrySetData(buffOwner, this);
    if (!ok) {
        ZelmorDebug::LogError("该buff不适配！详细信息信息：" + detail);
        // Taken from the pool for nothing: it goes straight back rather than staying handed out.
        if (returnUnfit)
            if (BuffManager* buffs = BuffManager::InstanceNotAutoCreate()) buffs->RecycleBuff(buff);
        return;
    }
    SetBuffTransform(buff, buffTrans.Get());
    // Listed before Run, so a buff that ends itself inside OnRun is found by RemoveBuff and can
    // leave the list.
    buffDic.emplace_back(buff->id(), buff);
    buff->Run();
}

void BuffHandler::Erase(int id) {
    std::erase_if(buffDic, [id](const auto& e) { return e.first == id; });
}

void BuffHandler::RemoveAll() {
    // The list is emptied first, so buffs added or removed from within OnFinish work on a fresh
    // list and cannot disturb this loop.
    auto held = std::exchange(buffDic, {});
    BuffManager* buffs = BuffManager::InstanceNotAutoCreate();
    for (auto& [id, h] : held) {
        if (BuffBase* b = h.Get()) {
            b->Stop();
            if (buffs) buffs->RecycleBuff(b);
        }
    }
    if (onRemoveAllBuff) onRemoveAllBuff();
}

void BuffHandler::RemoveBuff(int id) {
    if (BuffBase* held = GetBuff(id)) {
        // The list stores handles only, so dropping the entry does not destroy the buff and held
        // can still be stopped below.
        Erase(id);
        held->Stop();
        if (BuffManager* buffs = BuffManager::InstanceNotAutoCreate()) buffs->RecycleBuff(held);
    } else {
        ZelmorDebug::LogError(eng::Format("不存在buff！{0}", id));
    }
    if (buffDic.empty() && onRemoveAllBuff) onRemoveAllBuff();
}

void BuffHandler::RemoveBuff(BuffBase* buffBase) {
    if (!buffBase) return;
    if (GetBuff(buffBase->id())) {
        // Erased before Stop, so a removal started from OnFinish no longer finds this id and
        // cannot pool the buff twice.
        Erase(buffBase->id());
        buffBase->Stop();
        if (BuffManager* buffs = BuffManager::InstanceNotAutoCreate()) buffs->RecycleBuff(buffBase);
    } else {
        ZelmorDebug::LogError(eng::Format("不存在buff！{0}", buffBase->id()));
    }
    if (buffDic.empty() && onRemoveAllBuff) onRemoveAllBuff();
}
