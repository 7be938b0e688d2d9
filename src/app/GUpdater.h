#pragma once
#include <functional>
#include <utility>

// A second count-down variant with start and end actions. Running from construction with timer 0, so
// it ends by itself on its second Update unless restarted.
class GUpdater {
public:
    GUpdater(float time, std::function<void()> action_Start, std::function<void()> action_End)
        : time(time), action_Start(std::move(action_Start)), action_End(std::move(action_End)) {}

    float time;
    float timer = 0;
    bool isRun = true;
    std::function<void()> action_Start;
    std::function<void()> action_End;

    void Update();
    void Update(float deltaTime);
    void Restart();
    void TurnOff(bool isTriggerAction_End);
};
