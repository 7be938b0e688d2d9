/*
 * Lets another program drive the game in step through two files. BeforeFrame reads commands until
 * a run command grants frames, and turns input commands into steps of the script that the frame
 * loop then plays. AfterFrame counts the granted frames down and writes the game's state after the
 * last one. The two methods share framesLeft_, so the frame loop must call them as a pair around
 * each tick.
 */
#include "boot/LiveControl.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/JsonHelper.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/InputScript.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "level/LevelObservation.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

// Rounds to one decimal, 540.26 to 540.3. Widening to double first keeps the float's stray digits
// out of the JSON.
double Round(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

// A carriage return is dropped at the end only, so lines with Windows endings work. The result
// points into the caller's string and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

json Buttons(const std::vector<BaseWindow*>& shown) {
    json list = json::array();
    for (BaseWindow* w : shown) {
        for (eng::Button* b : w->node().GetComponentsInChildren<eng::Button>(false)) {
            if (!b->IsActiveAndEnabled() || !b->IsInteractable()) continue;
            auto* rect = b->GetComponent<eng::RectTransform>();
            if (!rect) continue;
            const auto c = rect->GetWorldCorners();
            // The mean of two opposite corners is the button's centre, a point the driver can pass
            // straight to tap: edges at 440 and 640 give x = 540.
            list.push_back({{"window", w->GetWindowClass().name},
                            {"name", b->node().GetName()},
                            {"x", Round((c[0].x + c[2].x) / 2)},
                            {"y", Round((c[0].y + c[2].y) / 2)}});
        }
    }
    return list;
}

}  // namespace

std::unique_ptr<LiveControl> LiveControl::Open(const std::string& controlPath, const std::string& observePath,
                                               std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<LiveControl> live(new LiveControl());
    // The observation file first: a driver that opens its end of two pipes in this order never waits on us.
    live->observe_ = std::fopen(observePath.c_str(), "w");
    if (!live->observe_) {
        error = "cannot write the observation file \"" + observePath + "\"";
        return nullptr;
    }
    live->control_.open(controlPath);
    if (!live->control_) {
        error = "cannot read the control file \"" + controlPath + "\"";
        return nullptr;
    }
    return live;
}

LiveControl::~LiveControl() {
    // The file is null when Open failed at its first step.
    if (observe_) std::fclose(observe_);
}

bool LiveControl::BeforeFrame(eng::InputScript& script, const eng::Scene& scene) {
    std::string line;
    // While granted frames remain nothing is read, so a command that follows "run 5" takes effect
    // only before the sixth frame.
    while (!quit_ && framesLeft_ <= 0) {
        // On a pipe this blocks, and the whole game stands still until the driver writes a line or
        // closes its end.
        if (!std::getline(control_, line)) {
            quit_ = true;
            break;
        }
        const std::string_view command = Trim(line);
        if (command.empty() || command.front() == '#') continue;
        // The word must end here, so something like "running" goes on to the script parser.
        if (command.rfind("run", 0) == 0 && (command.size() == 3 || command[3] == ' ')) {
            // Text that is no number reads as 0, and anything below 1 grants one frame: "run",
            // "run 0" and "run -3" all do the same.
            const long long n = std::atoll(std::string(command.substr(3)).c_str());
            framesLeft_ = n > 0 ? n : 1;
            continue;
        }
        if (command == "observe") {
            WriteObservation(scene);
            continue;
        }
        std::string why;
        // Due at the time the next frame starts at, written so that it reads back exactly.
        char at[40];
        // 17 significant digits bring any double back unchanged; with sign, exponent and the space
        // they fit in the 40 characters.
        std::snprintf(at, sizeof at, "%.17g ", scene.realtimeSinceStartup);
        auto step = eng::InputScript::Parse(at + std::string(command), &why);
        if (!step) {
            // The driver is told in the stream, so a mistake does not leave it waiting.
            const json refused{{"refused", std::string(command)}, {"why", why}};
            std::fprintf(observe_, "%s\n", JsonHelper::ToJson(refused)->c_str());
            std::fflush(observe_);
            continue;
        }
        // A quit command travels this way too, as a script step; quit_ is set only when the
        // control file ends.
        script.Append(*step);
    }
    return !quit_;
}

void LiveControl::AfterFrame(const eng::Scene& scene) {
    // Without this the counter would drop below zero when no frames were granted. With "run 3" it
    // goes 2, 1, 0 and the state is written once.
    if (framesLeft_ <= 0) return;
    if (--framesLeft_ == 0) WriteObservation(scene);
}

void LiveControl::WriteObservation(const eng::Scene& scene) {
    json j;
    j["frame"] = scene.frameCount;
    j["time"] = std::round(scene.time * 1000) / 1000;
    // The managers are looked up without being created, so observing does not change the game.
    // Keys of a missing manager are left out of the line.
    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
        const std::vector<BaseWindow*> shown = ui->GetAllShownWindows();
        json names = json::array();
        for (BaseWindow* w : shown) names.push_back(w->GetWindowClass().name);
        j["windows"] = std::move(names);
        if (BaseWindow* top = ui->GetCurrentTopWindow()) j["top"] = top->GetWindowClass().name;
        j["buttons"] = Buttons(shown);
        if (auto* level = ui->GetWindow<Panel_MainGame_Level>(false, false); level && level->IsShown())
            j["level"] = LevelObservation::Of(*level);
    }
    if (auto* player = PlayerSave_PlayerDataManager::InstanceNotAutoCreate()) {
        j["gold"] = player->gold();
        j["stamina"] = player->stamina();
    }
    if (GlobalDataManager* global = GlobalDataManager::InstanceNotAutoCreate()) j["checkpoint"] = global->curCheckPoint;
    std::fprintf(observe_, "%s\n", JsonHelper::ToJson(j)->c_str());
    // Output to a file or pipe is buffered; without the flush the driver would wait for a line
    // that is still held here.
    std::fflush(observe_);
}
