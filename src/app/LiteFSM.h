#pragma once
#include <functional>
#include <map>
#include <type_traits>

#include "engine/core/Log.h"

// Per enumeration value an entry action and a per-frame action (either may be empty). No exit action.
// The first ChangeState always runs its entry action; later changes to the current state do nothing.
// Update does nothing (and logs) until a first state is set. Messages go to the log at error level.
template <class T>
class LiteFSM {
    static_assert(std::is_enum_v<T>, "LiteFSM states are an enumeration");

public:
    LiteFSM() : isInit(true) {}

    void AddState(T stateName, std::function<void()> state_Change, std::function<void()> state_Update) {
        CheckInit();
        if (stateDic_Change.contains(stateName)) {
            eng::Log::Error("stateName is already exist");
            return;
        }
        stateDic_Change.emplace(stateName, std::move(state_Change));
        stateDic_Update.emplace(stateName, std::move(state_Update));
    }

    void RemoveState(T stateName) {
        CheckInit();
        if (!stateDic_Change.contains(stateName)) {
            eng::Log::Error("stateName is not exist");
            return;
        }
        stateDic_Change.erase(stateName);
        stateDic_Update.erase(stateName);
    }

    void ChangeState(T stateName) {
        CheckInit();
        auto it = stateDic_Change.find(stateName);
        if (it == stateDic_Change.end()) {
            eng::Log::Error("stateName is not exist");
            return;
        }
        if (isFirstChange && nowState == stateName) return;
        // The entry action runs before the state becomes current (it still sees the old one).
        auto enter = it->second;  // a copy: the action may change the registrations
        if (enter) enter();
        nowState = stateName;
        isFirstChange = true;
    }

    void Update() {
        if (!isFirstChange) {
            eng::Log::Error("没有设置初始状态！");
            return;
        }
        // A current state that was removed does nothing.
        auto it = stateDic_Update.find(nowState);
        if (it == stateDic_Update.end() || !it->second) return;
        auto step = it->second;
        step();
    }

    T nowState{};
    std::map<T, std::function<void()>> stateDic_Change;
    std::map<T, std::function<void()>> stateDic_Update;
    bool isInit = false;
    bool isFirstChange = false;

private:
    void CheckInit() const {
        if (!isInit) eng::Log::Error("LiteFSM未初始化");
    }
};
