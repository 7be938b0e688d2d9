#pragma once

// A state of GeneralFSM. OnStart on entry, OnUpdate then WhyChange every frame, OnEnd on exit.
class State_FSM {
public:
    virtual ~State_FSM() = default;
    // Decides whether to change state; called every frame after OnUpdate.
    virtual void WhyChange() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
};
