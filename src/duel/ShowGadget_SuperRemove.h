#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "duel/ShowGadgetOnline.h"
#include "engine/scene/CloneFields.h"
#include "engine/task/Task.h"
#include "play/GadgetSR_Ball.h"
#include "play/GadgetSR_LIne.h"
#include "play/GadgetSR_MagicStick.h"

class PlumoraImage;

// Super remove: the magic stick swings over the named piece, the ball spins there, and a line runs to every
// shown piece of that level, the lowest first, 100 ms apart; each piece is hit when its line reaches it and
// leaves the copy when its hit ends.
class ShowGadget_SuperRemove : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_SuperRemove)
public:
    static constexpr int kHitStepMs = 100;
    static constexpr int kReadyLines = 4;

    ShowGadget_SuperRemove() = default;
    ShowGadget_SuperRemove(const ShowGadget_SuperRemove& other) : ShowGadgetOnline(other) {
        eng::CopyFields(*this, other);
    }

    eng::Handle<eng::Node> parent_GadgetSR_LIne;
    eng::Handle<GadgetSR_LIne> template_GadgetSR_LIne;
    eng::Handle<GadgetSR_Ball> gadgetSR_Ball;
    eng::Handle<GadgetSR_MagicStick> gadgetSR_MagicStick;
    std::vector<eng::Handle<PlumoraImage>> tempPMs;

    void InitSet(Targets t) override;
    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void Stop() override;
    eng::Task<void>& RunTask() { return task_; }
    int LinesOut() const { return pool_GadgetSR_LIne ? static_cast<int>(pool_GadgetSR_LIne->GetOutlist().size()) : 0; }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.parent_GadgetSR_LIne, s.template_GadgetSR_LIne, s.gadgetSR_Ball, s.gadgetSR_MagicStick);
    }

private:
    static eng::Task<void> Sequence(eng::Handle<ShowGadget_SuperRemove> self, eng::Handle<PlumoraImage> named,
                                    std::vector<eng::Handle<PlumoraImage>> hits, int generation);
    std::unique_ptr<GObjPool_WithPopList<GadgetSR_LIne>> pool_GadgetSR_LIne;
    eng::Task<void> task_;
    int generation_ = 0;
};
