#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/task/Task.h"

class AppInit;

// One step of the start-up as AppInit's runner takes it: a number and a name (reported through
// AppInit::onStep once the step is done) and what it does. A call runs in the frame the runner reaches
// it; an await resumes the runner once its task finished; a bar step moves the first-loading bar; a frame
// step waits one frame and reports nothing. A step with a condition runs only when the condition holds at
// the moment the runner reaches it.
struct StartupStep {
    enum class Kind { Call, Await, Bar, NextFrame };

    int number = 0;
    std::string name;
    Kind kind = Kind::Call;
    std::function<void(AppInit&)> call;
    std::function<eng::Task<void>(AppInit&)> await;
    float barValue = 0;
    bool barSlides = true;  // a 1-second slide; false sets the value at once
    std::function<bool(AppInit&)> when;

    static StartupStep Call(int number, std::string name, std::function<void(AppInit&)> call) {
        StartupStep s = Of(number, std::move(name), Kind::Call);
        s.call = std::move(call);
        return s;
    }
    static StartupStep Await(int number, std::string name, std::function<eng::Task<void>(AppInit&)> task) {
        StartupStep s = Of(number, std::move(name), Kind::Await);
        s.await = std::move(task);
        return s;
    }
    // Named "Bar <value>".
    static StartupStep Bar(int number, float value, bool slides = true);
    static StartupStep NextFrame(int number) { return Of(number, {}, Kind::NextFrame); }

    static StartupStep Of(int number, std::string name, Kind kind) {
        StartupStep s;
        s.number = number;
        s.name = std::move(name);
        s.kind = kind;
        return s;
    }

    StartupStep If(std::function<bool(AppInit&)> condition) && {
        when = std::move(condition);
        return std::move(*this);
    }
};
