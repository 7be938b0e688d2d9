#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSession.h"
#include "boot/Canvas_FirstLoading.h"
#include "boot/StartupStep.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"

// The start-up object of the first scene. On its first frame it runs the start routine once: the steps it
// was given (the game's are StartupSteps::Game, handed over by BuildFirstScene), one after another, each
// reported through onStep, the bar steps moving the first-loading canvas's bar.
// A step that fails stops the routine there: the canvas stays up, nothing later runs, and the failure is
// logged (to stderr as well when the log is switched off, so it is never invisible).
class AppInit : public eng::Component {
    ENG_COMPONENT(AppInit)
public:
    static constexpr float kBGMVolume = 0.7f;
    static constexpr int kStepCount = 33;

    AppInit() = default;
    AppInit(const AppInit& other)
        : eng::Component(other),
          targetFrameRate(other.targetFrameRate),
          softLoadingObj(other.softLoadingObj),
          isDebug(other.isDebug),
          delay(other.delay),
          steps_(other.steps_) {}

    int targetFrameRate = 60;
    eng::Handle<Canvas_FirstLoading> softLoadingObj;
    bool isDebug = false;
    eng::WaitForSeconds delay{0.2f};

    // This launch's id and the shutting-down flag, kept in app so that every folder can read them.
    static inline std::string& AppOpenID = AppSession::AppOpenID;
    static inline bool& IsDestroy = AppSession::IsDestroy;

    // Raised after each call of the routine that brings something up, with its step number and a name
    // ("GlobalDataManager.Init", "PreLoad Panel_Rank", "Bar 0.4"); for diagnostics and tests.
    static inline eng::Event<int, const std::string&> onStep;
    // The step that stopped the routine (0: none so far) and why.
    int FailedStep() const { return failedStep_; }
    const std::string& FailedReason() const { return failedReason_; }
    // The routine has finished all its steps.
    bool Finished() const { return finished_; }
    // The steps the start routine runs; set before the object's first frame.
    void SetSteps(std::vector<StartupStep> steps) { steps_ = std::move(steps); }
    const std::vector<StartupStep>& Steps() const { return steps_; }

    // The first scene: the first-loading canvas (kept out of the window manager's search for a UI root) and
    // the start-up object with the game's steps, which starts on the next frame.
    // Without `framesShown` (headless) nothing is drawn while it loads, so no picture is decoded ahead of
    // the first interactive frame.
    static AppInit* BuildFirstScene(bool isDebug, int targetFrameRate = 60, bool framesShown = true);
    // Queues what the loading screen and the first windows show for decoding; a window's start-up asks before
    // it opens the window, so they decode while the window and its renderer come up. Asking again adds nothing.
    static void PrefetchFirstPictures();

    // Step wrappers: optional stopwatch and delay around a plain action or a routine.
    eng::Routine RegisterNormalMethod(std::function<void()> action, bool enableDealy, bool enableStopWatch,
                                      std::string debugMethodName);
    eng::Routine RegisterRoutineMethod(eng::Routine routine, bool enableDealy, bool enableStopWatch,
                                       std::string debugMethodName);

    // The start-up's frames are drawn: the pictures of its first screens are worth decoding ahead.
    bool framesShown = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static eng::Routine StartRoutineSteps(eng::Handle<AppInit> self);
    static eng::Routine NormalMethod(std::function<void()> action, float delaySeconds, bool enableStopWatch,
                                     std::string name);
    static eng::Routine RoutineMethod(std::shared_ptr<eng::Routine> routine, float delaySeconds, bool enableStopWatch,
                                      std::string name);

    // Runs one synchronous call of a step, reported when `report`; false (after logging) when it threw.
    bool Do(int step, const std::string& name, const std::function<void()>& call, bool report = true);
    // Starts an asynchronous call; null (after logging) when it threw before its first wait.
    std::shared_ptr<eng::Task<void>> Begin(int step, const std::string& name,
                                           const std::function<eng::Task<void>()>& call);
    // After the task finished: false (after logging) when it failed.
    bool End(int step, const std::string& name, eng::Task<void>& task);
    void Fail(int step, const std::string& name, const std::string& reason);
    void MoveBar(float value, bool slide);
    void Report(int step, const std::string& name);

    int failedStep_ = 0;
    std::string failedReason_;
    bool started_ = false;
    bool finished_ = false;
    std::vector<StartupStep> steps_;
};
