#pragma once
#include "duel/ShowGadgetOnline.h"
#include "engine/task/Task.h"

class PlumoraImage;

// Super remove: every shown piece of the named piece's level is hit, the lowest first, 100 ms apart, and
// leaves the copy when its hit ends.
class ShowGadget_SuperRemove : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_SuperRemove)
public:
    static constexpr int kHitStepMs = 100;

    ShowGadget_SuperRemove() = default;
    ShowGadget_SuperRemove(const ShowGadget_SuperRemove& other) : ShowGadgetOnline(other) {}

    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void Stop() override;
    eng::Task<void>& RunTask() { return task_; }

private:
    static eng::Task<void> Sequence(eng::Handle<ShowGadget_SuperRemove> self, std::vector<eng::Handle<PlumoraImage>> hits,
                                    int generation);
    static eng::Task<void> Hit(eng::Handle<ShowGadget_SuperRemove> self, eng::Handle<PlumoraImage> image, int generation);
    eng::Task<void> task_;
    int generation_ = 0;
};
