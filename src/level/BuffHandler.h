#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "level/BuffBase.h"
#include "level/IBuffHandler.h"

class IBuffable;

// The normal buffs of one owner, at most one per id, in the order they were added. Attached buffs sit under
// buffTrans; removing one stops it and puts it back in its pool. Main thread only.
class BuffHandler : public eng::Component, public IBuffHandler {
    ENG_COMPONENT(BuffHandler)
public:
    BuffHandler() = default;
    // A clone holds no buffs and has no owner until its InitSet.
    BuffHandler(const BuffHandler& other) : eng::Component(other) {}

    // Raised whenever a removal leaves the container empty.
    std::function<void()> onRemoveAllBuff;

    int count() const { return static_cast<int>(buffDic.size()); }
    void InitSet(IBuffable* owner, eng::Node* buffTrans);

    void AddBuff(int id) override;
    void AddBuff(BuffBase* buffBase) override;
    void RemoveAll();
    void RemoveBuff(int id) override;
    void RemoveBuff(BuffBase* buffBase) override;

    BuffBase* GetBuff(int id) const;
    // The held buff under that instance's id, when that very instance is held.
    BuffBase* GetBuff(const BuffBase* buffBase) const;
    template <class T>
    T* GetBuff() const {
        for (const auto& [id, h] : buffDic)
            if (T* t = dynamic_cast<T*>(h.Get())) return t;
        return nullptr;
    }
    bool Contains(int id) const { return GetBuff(id) != nullptr; }
    bool Contains(const BuffBase* buffBase) const { return buffBase && GetBuff(buffBase) == buffBase; }
    template <class T>
    bool Contains() const {
        return GetBuff<T>() != nullptr;
    }

    // Puts the buff's object under `buffTrans` at local zero, unrotated, scale 1.
    static void SetBuffTransform(BuffBase* buffBase, eng::Node* buffTrans);

private:
    // Attaches and runs a buff taken for this container; an unfit one goes back to its pool.
    void Attach(BuffBase* buff, bool returnUnfit);
    void Erase(int id);

    IBuffable* buffOwner = nullptr;  // the owning piece, which outlives its containers
    eng::Handle<eng::Node> buffTrans;
    std::vector<std::pair<int, eng::Handle<BuffBase>>> buffDic;
};
