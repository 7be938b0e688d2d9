/*
 * Lends one prepared node to the piece parent from Start to End, so snapshot positions in box
 * units apply to it directly.
 */
#include "duel/ShowGadget_AllPurposePM.h"

#include "duel/IPMImgCreater.h"

void ShowGadget_AllPurposePM::InitSet(Targets t) {
    ShowGadgetBase::InitSet(std::move(t));
    if (allPurpose) allPurpose->SetActive(false);
}

void ShowGadget_AllPurposePM::Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) {
    isRun = true;
    eng::Node* body = allPurpose.Get();
    if (!body) return;
    switch (phase) {
        case GadgetUseEnum::Start: {
            eng::Node* parent = targets.pmParent.Get();
            if (!parent) return;
            body->SetParent(parent, false);
            // Only x comes from the notice when there is a dropper; its y is the fallback without
            // one.
            const float y = targets.cloudTrans ? targets.cloudTrans->GetLocalPosition().y : pos.y;
            body->SetLocalPosition({pos.x, y, 0});
            body->SetActive(true);
            return;
        }
        case GadgetUseEnum::Update:
            body->SetLocalPosition({pos.x, pos.y, 0});
            return;
        case GadgetUseEnum::End:
            body->SetActive(false);
            // Taken back under the replay's own node, so nothing of it stays in the box before the
            // next Start.
            body->SetParent(GetNode(), false);
            body->SetLocalPosition({0, 0, 0});
            if (creater) creater->Recycle(pmid);
            Stop();
            return;
        case GadgetUseEnum::Used:
            return;
    }
}
