#include "boot/AppInit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "app/MainCamera.h"
#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "app/ZelmorStopwatch.h"
#include "boot/StartupSteps.h"
#include "config/TableErrors.h"
#include "engine/canvas/TextShaper.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/UIResourceDefine.h"

namespace {

// Near enough the process's start: static objects are made before main.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

std::string Describe(const std::exception& e) {
    std::string text = e.what();
    if (auto* table = dynamic_cast<const cfg::TableFormatError*>(&e); table && !table->Detail().empty())
        text = text.empty() ? table->Detail() : text + " (" + table->Detail() + ")";
    if (text.empty()) text = typeid(e).name();
    return text;
}

std::string Describe(const std::exception_ptr& p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return Describe(e);
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

StartupStep StartupStep::Bar(int number, float value, bool slides) {
    StartupStep s = Of(number, eng::Format("Bar {0}", value), Kind::Bar);
    s.barValue = value;
    s.barSlides = slides;
    return s;
}

void AppInit::PrefetchFirstPictures() {
    // The atlases decode on worker threads while the window opens and the first frames and the configuration
    // loads run: what the loading screen shows first, then what every first window shows. The start-up's
    // steps add the player's building, background and piece packs once the saves are read, and the rest
    // (other buildings, other packs, other modes) once the game is interactive, so none of it competes with
    // the first screen.
    for (const char* path :
         {"Atlas/Common", "Atlas/Skin_Plumora_All", "Textures/Backdrop", "Atlas/Item", "Atlas/Avatar"})
        ResourceManager::BuiltInResources().PrefetchTextures(path);
}

AppInit* AppInit::BuildFirstScene(bool isDebug, int targetFrameRate, bool framesShown) {
    auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
    if (std::find(excluded.begin(), excluded.end(), Canvas_FirstLoading::kTag) == excluded.end())
        excluded.push_back(Canvas_FirstLoading::kTag);
    if (framesShown) PrefetchFirstPictures();
    // Faces for the windows after the first open once the game is up; its first frames open their own.
    eng::TextShaper::HoldFacesAhead(true);
    // The first scene's objects: the game's camera, the loading canvas and the start-up itself.
    MainCamera::Create();
    Canvas_FirstLoading* loading = Canvas_FirstLoading::Build();
    eng::Node* node = eng::Node::Create("AppInit");
    auto* app = node->AddComponent<AppInit>();
    app->SetSteps(StartupSteps::Game());
    app->isDebug = isDebug;
    app->targetFrameRate = targetFrameRate;
    app->framesShown = framesShown;
    app->softLoadingObj = eng::Handle<Canvas_FirstLoading>(loading);
    return app;
}

void AppInit::Awake() { IsDestroy = false; }

void AppInit::OnDestroy() {
    IsDestroy = true;
    eng::TextShaper::HoldFacesAhead(false);
}

void AppInit::Start() {
    if (started_) return;
    started_ = true;
    StartRoutine(StartRoutineSteps(eng::Handle<AppInit>(this)));
}

void AppInit::Fail(int step, const std::string& name, const std::string& reason) {
    failedStep_ = step;
    failedReason_ = name + ": " + reason;
    std::string line = eng::Format("AppInit: start-up stopped at step {0} ({1}): {2}", step, name, reason);
    // With the log switched off the failure would leave no trace at all.
    if (eng::Log::Enabled())
        ZelmorDebug::LogError(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool AppInit::Do(int step, const std::string& name, const std::function<void()>& call, bool report) {
    try {
        call();
    } catch (const std::exception& e) {
        Fail(step, name, Describe(e));
        return false;
    } catch (...) {
        Fail(step, name, "unknown error");
        return false;
    }
    if (report) Report(step, name);
    return true;
}

std::shared_ptr<eng::Task<void>> AppInit::Begin(int step, const std::string& name,
                                                const std::function<eng::Task<void>()>& call) {
    try {
        return std::make_shared<eng::Task<void>>(call());
    } catch (const std::exception& e) {
        Fail(step, name, Describe(e));
    } catch (...) {
        Fail(step, name, "unknown error");
    }
    return nullptr;
}

bool AppInit::End(int step, const std::string& name, eng::Task<void>& task) {
    if (task.IsFaulted()) {
        try {
            task.GetResult();
        } catch (...) {
            Fail(step, name, Describe(std::current_exception()));
        }
        return false;
    }
    Report(step, name);
    return true;
}

void AppInit::Report(int step, const std::string& name) {
    // PLUMORA_STEP_TRACE=1: when each step ended, in milliseconds since the process began, and in which frame.
    static const bool trace = [] {
        const char* v = std::getenv("PLUMORA_STEP_TRACE");
        return v && *v && *v != '0';
    }();
    if (trace) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
        const eng::Scene* scene = GetNode() ? GetNode()->GetScene() : nullptr;
        std::fprintf(stderr, "step %2d %8.1f ms frame %lld %s\n", step, ms,
                     static_cast<long long>(scene ? scene->frameCount : -1), name.c_str());
    }
    onStep.Invoke(step, name);
}

void AppInit::MoveBar(float value, bool slide) {
    Canvas_FirstLoading* canvas = softLoadingObj.Get();
    if (GLoadBar* bar = canvas ? canvas->gLoadBar.Get() : nullptr) bar->SetValue(value, slide);
}

eng::Routine AppInit::StartRoutineSteps(eng::Handle<AppInit> self) {
    // The runner only resumes this routine while its host lives.
    if (!self) co_return;
    // The routine's own copy: a step may not change the list it runs in.
    const std::vector<StartupStep> steps = self->steps_;
    for (const StartupStep& step : steps) {
        AppInit* me = self.Get();
        if (!me) co_return;
        if (step.kind == StartupStep::Kind::NextFrame) {
            co_yield nullptr;
            continue;
        }
        bool wanted = true;
        if (step.when && !me->Do(
                             step.number, step.name, [&] { wanted = step.when(*me); }, false))
            co_return;
        if (!wanted) continue;
        if (step.kind == StartupStep::Kind::Await) {
            auto task = me->Begin(step.number, step.name, [&] { return step.await(*me); });
            if (!task) co_return;
            // Named: g++ 12 destroys a braced temporary in a co_yield twice.
            eng::YieldInstruction wait{eng::WaitForTask{task}};
            co_yield std::move(wait);
            me = self.Get();
            if (!me || !me->End(step.number, step.name, *task)) co_return;
            continue;
        }
        const bool done = me->Do(step.number, step.name, [&] {
            if (step.kind == StartupStep::Kind::Bar)
                me->MoveBar(step.barValue, step.barSlides);
            else if (step.call)
                step.call(*me);
        });
        if (!done) co_return;
    }
    if (AppInit* me = self.Get()) me->finished_ = true;
    eng::TextShaper::HoldFacesAhead(false);
}

eng::Routine AppInit::RegisterNormalMethod(std::function<void()> action, bool enableDealy, bool enableStopWatch,
                                           std::string debugMethodName) {
    return NormalMethod(std::move(action), enableDealy ? delay.seconds : -1.0f, enableStopWatch,
                        std::move(debugMethodName));
}

eng::Routine AppInit::RegisterRoutineMethod(eng::Routine routine, bool enableDealy, bool enableStopWatch,
                                            std::string debugMethodName) {
    return RoutineMethod(std::make_shared<eng::Routine>(std::move(routine)), enableDealy ? delay.seconds : -1.0f,
                         enableStopWatch, std::move(debugMethodName));
}

eng::Routine AppInit::NormalMethod(std::function<void()> action, float delaySeconds, bool enableStopWatch,
                                   std::string name) {
    if (enableStopWatch) ZelmorStopwatch::Start();
    if (delaySeconds >= 0) co_yield eng::WaitForSeconds{delaySeconds};
    if (action) action();
    if (enableStopWatch) ZelmorStopwatch::End(name);
}

eng::Routine AppInit::RoutineMethod(std::shared_ptr<eng::Routine> routine, float delaySeconds, bool enableStopWatch,
                                    std::string name) {
    if (enableStopWatch) ZelmorStopwatch::Start();
    if (delaySeconds >= 0) co_yield eng::WaitForSeconds{delaySeconds};
    if (routine && routine->Valid()) {
        // Named: a braced temporary with a shared_ptr inside a co_yield is destroyed twice by g++ 12.
        eng::YieldInstruction wait{eng::WaitForRoutine{routine}};
        co_yield std::move(wait);
    } else {
        co_yield nullptr;  // an absent routine counts as a one-frame wait
    }
    if (enableStopWatch) ZelmorStopwatch::End(name);
}
