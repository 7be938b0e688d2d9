/*
 * Runs a removal show on the shown pieces that share the named piece's level. Run collects them
 * and starts the Sequence coroutine, which plays the stick, then the ball, then sends pooled lines
 * out one by one and finally calls Stop. Run and Stop both raise generation_, and Sequence
 * compares it with the number it was started with, so a superseded run ends at its next check. The
 * line pool is built in InitSet before any run; without it pieces are hit directly.
 */
#include "duel/ShowGadget_SuperRemove.h"

#include <algorithm>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/IPMImgCreater.h"
#include "duel/PlumoraImage.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/GadgetSR_Ball.h"
#include "play/GadgetSR_LIne.h"
#include "play/GadgetSR_MagicStick.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"

namespace {

// Still the piece it was: images are pooled, so a recycled one may already show another piece.
bool Shown(const eng::Handle<PlumoraImage>& image, const std::string& id) {
    return image && image->Owner() && image->GetNode()->ActiveInHierarchy() && image->pmData.ID() == id;
}

}  // namespace

void ShowGadget_SuperRemove::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void ShowGadget_SuperRemove::InitSet(Targets t) {
    // One pool for the replay's life: the next duel's set-up reuses its lines.
    if (!pool_GadgetSR_LIne && parent_GadgetSR_LIne && template_GadgetSR_LIne)
        pool_GadgetSR_LIne = std::make_unique<GObjPool_WithPopList<GadgetSR_LIne>>(
            parent_GadgetSR_LIne.Get(), template_GadgetSR_LIne.Get(), true, kReadyLines);
    ShowGadgetBase::InitSet(std::move(t));
}

void ShowGadget_SuperRemove::Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 /*pos*/) {
    isRun = true;
    // Phases other than Used only mark the show as running.
    if (phase != GadgetUseEnum::Used || !creater) return;
    auto& shown = creater->GetPMImgs();
    auto named = shown.find(pmid);
    if (named == shown.end() || !named->second) {
        Stop();
        return;
    }
    const int level = named->second->Level();
    tempPMs.clear();
    for (auto& [id, h] : shown)
        if (h && h->Level() == level) tempPMs.push_back(h);
    // The list is passed by value, so a later Run can clear tempPMs without disturbing a sequence
    // still waiting. The named piece is in it too, as it matches its own level.
    task_ = Sequence(eng::Handle<ShowGadget_SuperRemove>(this), named->second, tempPMs, ++generation_);
}

void ShowGadget_SuperRemove::Stop() {
    // Raised first, so a suspended Sequence finds itself stale when it resumes.
    ++generation_;
    if (gadgetSR_Ball) gadgetSR_Ball->Stop();
    if (gadgetSR_MagicStick) gadgetSR_MagicStick->Hide();
    ShowGadgetBase::Stop();
}

eng::Task<void> ShowGadget_SuperRemove::Sequence(eng::Handle<ShowGadget_SuperRemove> self,
                                                 eng::Handle<PlumoraImage> named,
                                                 std::vector<eng::Handle<PlumoraImage>> hits, int generation) {
    // Ids are noted before the first wait; Shown later compares them to tell a recycled image from
    // the piece meant here.
    std::vector<std::pair<eng::Handle<PlumoraImage>, std::string>> targets;
    for (const auto& h : hits)
        if (h) targets.emplace_back(h, h->pmData.ID());
    auto stale = [&] { return !self || self->generation_ != generation; };
    const auto* settings = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    const float lineTime = settings ? std::max(0.f, settings->SRLineTime()) : 0;
    // Taken before the swing, so stick, ball and lines share one point even if the named piece
    // leaves meanwhile.
    const eng::Vec3 at = named ? named->GetNode()->GetPosition() : eng::Vec3{};
    if (GadgetSR_MagicStick* stick = self->gadgetSR_MagicStick.Get()) co_await stick->Play(at);
    if (stale()) co_return;
    if (GadgetSR_Ball* ball = self->gadgetSR_Ball.Get()) ball->Play(at);
    // Pieces that left the copy during the swing are not hit.
    std::erase_if(targets, [](const auto& t) { return !Shown(t.first, t.second); });
    // The comparison uses the image handles unchecked, so it relies on the filter just above, with
    // no wait in between.
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        return a.first->GetNode()->GetPosition().y < b.first->GetNode()->GetPosition().y;
    });
    for (const auto& [image, id] : targets) {
        if (stale()) co_return;
        auto hit = [image, id] {
            // A merge or removal notice may have taken the piece since.
            if (Shown(image, id)) image->PlaySR_BeHitAni(nullptr);
        };
        GadgetSR_LIne* line = self->pool_GadgetSR_LIne ? self->pool_GadgetSR_LIne->GetObj() : nullptr;
        if (line && Shown(image, id)) {
            line->GetNode()->SetPosition(at);
            eng::Handle<ShowGadget_SuperRemove> owner = self;
            line->SetData(image->GetNode(), lineTime, hit, [owner](GadgetSR_LIne* done) {
                if (owner && owner->pool_GadgetSR_LIne) owner->pool_GadgetSR_LIne->RecycleObj(done);
            });
            line->Play();
        } else {
            // A line taken for a piece that has gone returns at once; with no line to spare, a
            // piece still shown is hit immediately.
            if (line) self->pool_GadgetSR_LIne->RecycleObj(line);
            hit();
        }
        co_await eng::Delay(kHitStepMs);
    }
    // With three targets and a lineTime of 0.5, lines start at 0, 100 and 200 ms, and this wait
    // lasts from 300 to 800 ms.
    co_await eng::Delay(static_cast<int>(lineTime * 1000));
    if (stale()) co_return;
    if (GadgetSR_Ball* ball = self->gadgetSR_Ball.Get()) {
        if (ParticleManager* fx = ParticleManager::InstanceNotAutoCreate())
            if (fx->UIPlumoraParticle)
                fx->UIPlumoraParticle->AddParticleByPosAndLevel(ball->GetNode()->GetPosition(), 1);
    }
    self->Stop();
}
