/*
 * Holds one running buff at a time. Both AddBuff overloads empty the slot, then Attach binds the
 * new buff to the owner and transform from InitSet, which must come first, and runs it. Release
 * stops it and returns it to BuffManager.
 */
#include "level/MergeBuffHandler.h"

#include "app/ZelmorDebug.h"
#include "level/BuffHandler.h"
#include "level/BuffManager.h"

void MergeBuffHandler::InitSet(IBuffable* owner, eng::Node* trans) {
    buffOwner = owner;
    buffTrans = trans;
}

void MergeBuffHandler::AddBuff(int id) {
    // The old buff goes before the new one is checked, so a failed add leaves the slot empty.
    if (buff) RemoveAll();
    BuffManager* buffs = BuffManager::InstanceNotAutoCreate();
    BuffBase* b = buffs ? buffs->GetBuff(id) : nullptr;
    if (!b) {
        ZelmorDebug::LogError("Buff不能为null！");
        return;
    }
    Attach(b, true);
}

void MergeBuffHandler::AddBuff(BuffBase* buffBase) {
    if (buff) RemoveAll();
    if (!buffBase) {
        ZelmorDebug::LogError("Buff不能为null！");
        return;
    }
    Attach(buffBase, false);
}

void MergeBuffHandler::Attach(BuffBase* b, bool returnUnfit) {
    auto [ok, detail] = b->TrySetData(buffOwner, this);
    if (!ok) {
        ZelmorDebug::LogError("该buff不适配！详细信息信息：" + detail);
        // A buff fetched by id is handed back here; one supplied by the caller stays with the
        // caller.
        if (returnUnfit)
            if (BuffManager* buffs = BuffManager::InstanceNotAutoCreate()) buffs->RecycleBuff(b);
        return;
    }
    BuffHandler::SetBuffTransform(b, buffTrans.Get());
    buff = b;
    b->Run();
}

void MergeBuffHandler::Release() {
    BuffBase* held = buff.Get();
    // Cleared before Stop, so code called from there already sees an empty slot.
    buff = nullptr;
    if (!held) return;
    held->Stop();
    if (BuffManager* buffs = BuffManager::InstanceNotAutoCreate()) buffs->RecycleBuff(held);
}

void MergeBuffHandler::RemoveAll() {
    Release();
    if (onRemoveAllBuff) onRemoveAllBuff();
}

// A different id leaves the held buff in place with no callback; an already empty slot still
// raises it.
void MergeBuffHandler::RemoveBuff(int id) {
    if (BuffBase* held = buff.Get()) {
        if (held->id() == id)
            Release();
        else
            ZelmorDebug::LogError(eng::Format("不存在buff！{0}", id));
    }
    if (!buff && onRemoveAllBuff) onRemoveAllBuff();
}

void MergeBuffHandler::RemoveBuff(BuffBase* buffBase) {
    if (buffBase) RemoveBuff(buffBase->id());
}
