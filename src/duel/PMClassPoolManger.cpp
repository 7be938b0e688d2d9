/*
 * Fills, empties and counts both record pools together, so a pool added later needs its line in
 * OnInit, ClearAll and DebugingUsage alike.
 */
#include "duel/PMClassPoolManger.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void PMClassPoolManger::OnInit() {
    PMLocalPool.PreInitPool(kPreInitCount);
    PMDataPool.PreInitPool(kPreInitCount);
}

void PMClassPoolManger::ClearAll() {
    PMLocalPool.Clear();
    PMDataPool.Clear();
}

void PMClassPoolManger::DebugingUsage() const {
    // A null GetPool counts as 0.
    const auto count = [](const auto& pool) { return pool.GetPool() ? pool.GetPool()->Count() : 0; };
    eng::Log::Info(eng::Format("当前PMLocal的使用量是:{0}", count(PMLocalPool)));
    eng::Log::Info(eng::Format("当前PMDataPool的使用量是:{0}", count(PMDataPool)));
}
