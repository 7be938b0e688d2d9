#include "app/GeneralFSM.h"

#include "engine/core/Log.h"

void GeneralFSM::AddState(const EnumValue& state, std::shared_ptr<State_FSM> stateObject) {
    if (FSMDictionary.contains(state)) {
        // The first registration stays.
        eng::Log::Info(state.name + "该状态已经存在");
        return;
    }
    FSMDictionary.emplace(state, std::move(stateObject));
}

void GeneralFSM::RemoveState(const EnumValue& state, const std::shared_ptr<State_FSM>&) {
    auto it = FSMDictionary.find(state);
    if (it == FSMDictionary.end()) {
        eng::Log::Info(state.name + "未找到该状态");
        return;
    }
    // A removed current state is not exited; it stays Act until the next change.
    FSMDictionary.erase(it);
}

void GeneralFSM::ChangeState(const EnumValue& state) {
    auto it = FSMDictionary.find(state);
    if (it == FSMDictionary.end() || !it->second) {
        eng::Log::Info("该状态不存在：" + state.name);
        return;
    }
    std::shared_ptr<State_FSM> next = it->second;
    if (nowState.State && FSMDictionary.contains(*nowState.State) && nowState.Act) nowState.Act->OnEnd();
    nowState.State = state;
    nowState.Act = next;
    next->OnStart();
}

void GeneralFSM::Update() {
    // Each hook goes to the state current at that moment (OnUpdate may already change it); the object is
    // held for the call, since a hook may remove the state it belongs to.
    if (std::shared_ptr<State_FSM> act = nowState.Act) act->OnUpdate();
    if (std::shared_ptr<State_FSM> act = nowState.Act) act->WhyChange();
}
