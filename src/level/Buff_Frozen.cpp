/*
 * Keeps a piece frozen by planting two callbacks in its owner, one that ends the ice at once and
 * one that counts a hit. OnRun plants them and tints the piece; OnFinish unfreezes it, clears them
 * and restores white.
 */
#include "level/Buff_Frozen.h"

#include "app/ZelmorDebug.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/Image.h"
#include "engine/core/Format.h"
#include "level/IBuffable.h"
#include "level/Plumora_Level.h"
#include "play/SkinLoader.h"

void Buff_Frozen::OnRun() {
    frozenLife = FROZENLIFE;
    if (!iBuff_Frozen) return;
    eng::Handle<Buff_Frozen> self(this);
    // Each hook holds a handle instead of this, so a call after the buff is gone does nothing.
    iBuff_Frozen->sendFrozenBeRemove() = [self] {
        if (Buff_Frozen* b = self.Get()) b->Finish();
    };
    iBuff_Frozen->sendFrozenBeBreak() = [self] {
        if (Buff_Frozen* b = self.Get()) b->FrozenBreak();
    };
    subscribed_ = true;
    iBuff_Frozen->OnSetFrozen(true);
    Tint({0, 1, 1, 1});
}

void Buff_Frozen::FrozenBreak() {
    // Hits after the ice has ended are ignored. Starting from 2, the first hit leaves 1 and the
    // second leaves 0 and finishes the buff.
    if (frozenLife <= 0) return;
    --frozenLife;
    ZelmorDebug::Log(eng::Format("扣血，还剩{0}", frozenLife));
    if (frozenLife == 0) Finish();
}

void Buff_Frozen::OnFinish() {
    if (!iBuff_Frozen) return;
    iBuff_Frozen->OnSetFrozen(false);
    if (subscribed_) {
        // The owner's hooks may already belong to ice of a later hand-out; only ours are cleared.
        subscribed_ = false;
        iBuff_Frozen->sendFrozenBeRemove() = nullptr;
        iBuff_Frozen->sendFrozenBeBreak() = nullptr;
    }
    Tint({1, 1, 1, 1});
}

// An owner that is not an IBuffable keeps its colours.
void Buff_Frozen::Tint(eng::Color c) {
    auto* owner = dynamic_cast<IBuffable*>(iBuff_Frozen);
    if (!owner) return;
    for (const eng::Handle<eng::Image>& img : owner->images())
        if (eng::Image* i = img.Get()) i->SetColor(c);
    // The level piece draws its face with animated graphics inside its skin slot.
    auto* pm = dynamic_cast<Plumora_Level*>(iBuff_Frozen);
    if (SkinLoader* slot = pm ? pm->skinLoader.Get() : nullptr)
        for (eng::SkeletalAnimation* g : slot->node().GetComponentsInChildren<eng::SkeletalAnimation>(true))
            g->color = c;
}
