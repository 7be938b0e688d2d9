#pragma once
#include "app/State_FSM.h"

// A state that knows its owner.
template <class T>
class State_FSM_Basic : public State_FSM {
public:
    explicit State_FSM_Basic(T user) : user(user) {}
    T user;
};
