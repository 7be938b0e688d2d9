#include "duel/ShowGadget_SuperRemove.h"

#include <algorithm>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/IPMImgCreater.h"
#include "duel/PlumoraImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"

namespace {
// The hit: a swell and back, then the piece bursts.
constexpr float kHitSwell = 1.25f;
}

void ShowGadget_SuperRemove::Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 /*pos*/) {
    isRun = true;
    if (phase != GadgetUseEnum::Used || !creater) return;
    auto& shown = creater->GetPMImgs();
    auto named = shown.find(pmid);
    if (named == shown.end() || !named->second) {
        Stop();
        return;
    }
    const int level = named->second->Level();
    std::vector<PlumoraImage*> hits;
    for (auto& [id, h] : shown)
        if (h && h->Level() == level) hits.push_back(h.Get());
    std::stable_sort(hits.begin(), hits.end(), [](PlumoraImage* a, PlumoraImage* b) {
        return a->GetNode()->GetPosition().y < b->GetNode()->GetPosition().y;
    });
    task_ = Sequence(eng::Handle<ShowGadget_SuperRemove>(this), {hits.begin(), hits.end()}, ++generation_);
}

void ShowGadget_SuperRemove::Stop() {
    ++generation_;
    ShowGadgetBase::Stop();
}

eng::Task<void> ShowGadget_SuperRemove::Sequence(eng::Handle<ShowGadget_SuperRemove> self,
                                                 std::vector<eng::Handle<PlumoraImage>> hits, int generation) {
    const auto* settings = TabrelConfigController::Instance().GetLB_GadgetSettingConfig();
    const int lineMs = settings ? static_cast<int>(settings->SRLineTime() * 1000) : 0;
    for (const auto& image : hits) {
        if (!self || self->generation_ != generation) co_return;
        (void)Hit(self, image, generation);
        co_await eng::Delay(kHitStepMs);
    }
    co_await eng::Delay(std::max(0, lineMs));
    if (self && self->generation_ == generation) self->Stop();
}

eng::Task<void> ShowGadget_SuperRemove::Hit(eng::Handle<ShowGadget_SuperRemove> self, eng::Handle<PlumoraImage> image,
                                            int generation) {
    const auto* settings = TabrelConfigController::Instance().GetLB_GadgetSettingConfig();
    const float total = settings ? std::max(0.f, settings->SRBeHitScaleTime() + settings->SRBeHitShakeTime()) : 0;
    float t = 0;
    while (t < total) {
        // A piece that left the copy meanwhile (merge or removal notice) is not animated further.
        if (!image || !image->GetNode()->ActiveSelf() || !image->Owner()) co_return;
        const float half = total / 2;
        const float k = t < half ? t / half : (total - t) / half;
        image->GetNode()->SetLocalScale(1 + (kHitSwell - 1) * k);
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
    }
    if (!image || !image->GetNode()->ActiveSelf() || !image->Owner()) co_return;
    image->GetNode()->SetLocalScale(1);
    if (ParticleManager* fx = ParticleManager::InstanceNotAutoCreate())
        if (fx->UIPlumoraParticle) fx->UIPlumoraParticle->AddParticleByPosAndLevel(image->GetNode()->GetPosition(), image->Level());
    if (self && self->creater) self->creater->Recycle(image.Get());
    (void)generation;
}
