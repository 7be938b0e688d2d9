#pragma once
#include <memory>
#include <optional>

#include "app/EnumValue.h"
#include "app/State_FSM.h"

// GeneralFSM's current state: the value (none before the first change) and its state object.
struct NowEnemyState {
    std::optional<EnumValue> State;
    std::shared_ptr<State_FSM> Act;
};
