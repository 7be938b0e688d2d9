#pragma once
#include <map>
#include <memory>

#include "app/EnumValue.h"
#include "app/NowEnemyState.h"
#include "app/State_FSM.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// One state object per enumeration value, with entry, per-frame and exit hooks. No clock of its own:
// the owner calls Update from its per-frame step. Messages go to the log at message level.
class GeneralFSM {
public:
    explicit GeneralFSM(eng::Node* user) : user(user) {}

    template <class E>
    void AddState(E state, std::shared_ptr<State_FSM> stateObject) {
        AddState(EnumValue::Of(state), std::move(stateObject));
    }
    // The object argument is not consulted: the value's entry goes.
    template <class E>
    void RemoveState(E state, const std::shared_ptr<State_FSM>& stateObject = nullptr) {
        RemoveState(EnumValue::Of(state), stateObject);
    }
    template <class E>
    void ChangeState(E state) {
        ChangeState(EnumValue::Of(state));
    }

    void AddState(const EnumValue& state, std::shared_ptr<State_FSM> stateObject);
    void RemoveState(const EnumValue& state, const std::shared_ptr<State_FSM>& stateObject = nullptr);
    void ChangeState(const EnumValue& state);
    void Update();

    eng::Handle<eng::Node> user;
    NowEnemyState nowState;
    std::map<EnumValue, std::shared_ptr<State_FSM>> FSMDictionary;
};
