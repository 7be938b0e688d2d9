#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "ui/UIAnimationHelper.h"

// The pop-in and pop-out of a game window's inner panels (pause, notices): the panel's "tra_animation"
// child pulses while the window lists the panel as running, so a second request for a running panel is
// ignored. The window owns the lists; a window destroyed mid-pulse is simply not told.
namespace PanelPop {

using RunningList = std::vector<eng::Handle<eng::Node>>;

inline bool Contains(const RunningList& list, const eng::Node* node) {
    return std::any_of(list.begin(), list.end(), [node](const auto& h) { return h.Get() == node; });
}

// The panel is popping in or out.
inline bool Running(const RunningList& shows, const RunningList& hides, const eng::Node* node) {
    return Contains(shows, node) || Contains(hides, node);
}

inline void Remove(RunningList& list, const eng::Node* node) {
    std::erase_if(list, [node](const auto& h) { return !h || h.Get() == node; });
}

template <class Owner>
void In(Owner* owner, RunningList Owner::*running, eng::Node* panel, std::function<void()> done) {
    if (!panel || Contains(owner->*running, panel)) return;
    (owner->*running).emplace_back(panel);
    panel->SetActive(true);
    eng::Handle<eng::Node> hPanel(panel);
    eng::Handle<Owner> self(owner);
    UIAnimationHelper::PopIn(panel->FindChild("tra_animation"), [self, running, hPanel, done = std::move(done)] {
        if (done) done();
        if (Owner* o = self.Get()) Remove(o->*running, hPanel.Get());
    });
}

template <class Owner>
void Out(Owner* owner, RunningList Owner::*running, eng::Node* panel, std::function<void()> done) {
    if (!panel || Contains(owner->*running, panel)) return;
    (owner->*running).emplace_back(panel);
    eng::Handle<eng::Node> hPanel(panel);
    eng::Handle<Owner> self(owner);
    auto finish = [self, running, hPanel, done = std::move(done)] {
        if (hPanel) hPanel->SetActive(false);
        if (done) done();
        if (Owner* o = self.Get()) Remove(o->*running, hPanel.Get());
    };
    // A panel that is not up has nothing to animate.
    eng::Node* anim = panel->ActiveInHierarchy() ? panel->FindChild("tra_animation") : nullptr;
    UIAnimationHelper::PopOut(anim, std::move(finish));
}

}  // namespace PanelPop
