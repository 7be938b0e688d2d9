/*
 * Switches a badge's dot on or off and carries the change upwards: Turn records the state, then
 * asks the parent to recompute its own from its children. SetParent and AddChildRedPoint each
 * write one direction of the link, so a working pair needs both.
 */
#include "ui/GRedPoint.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"

void GRedPoint::Turn(bool on) {
    eng::Node* dot = redPoint.Get();
    if (!dot) {
        ZelmorDebug::LogError("没有红点obj");
        return;
    }
    dot->SetActive(on);
    // Set before the parent's Refresh, which reads this flag.
    isRun = on;
    if (GRedPoint* parent = gRedPointParent.Get()) parent->Refresh();
}

void GRedPoint::TurnOn() { Turn(true); }
void GRedPoint::TurnOff() { Turn(false); }

void GRedPoint::Refresh() {
    bool anyOn = std::any_of(childGRedPoints.begin(), childGRedPoints.end(), [](const eng::Handle<GRedPoint>& c) {
        const GRedPoint* child = c.Get();
        return child && child->isRun;
    });
    if (anyOn)
        TurnOn();
    else
        TurnOff();
}

void GRedPoint::SetParent(GRedPoint* parent) { gRedPointParent = eng::Handle<GRedPoint>(parent); }

void GRedPoint::AddChildRedPoint(GRedPoint* child) { childGRedPoints.emplace_back(child); }

void GRedPoint::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
