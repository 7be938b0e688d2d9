#pragma once
#include <map>
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"

// Lookups of the level's pools kept by row id (level items, buff combination items): a take or a return
// for an id without a pool is warned about and changes nothing.
namespace id_pools {

template <class T>
using Pools = std::map<int, std::unique_ptr<GObjPool_WithPopList<T>>>;

template <class T>
T* Take(Pools<T>& pools, int id) {
    auto it = pools.find(id);
    if (it == pools.end()) {
        ZelmorDebug::LogWarning(eng::Format("BuffM_Logic不存在{0}", id));
        return nullptr;
    }
    return it->second->GetObj();
}

template <class T>
void Return(Pools<T>& pools, T* obj, int id) {
    if (!obj) {
        ZelmorDebug::LogWarning("BuffM_Logic不存在不能为空！");
        return;
    }
    auto it = pools.find(id);
    if (it == pools.end()) {
        ZelmorDebug::LogWarning(eng::Format("BuffM_Logic不存在不存在{0}", id));
        return;
    }
    it->second->RecycleObj(obj);
}

}  // namespace id_pools
