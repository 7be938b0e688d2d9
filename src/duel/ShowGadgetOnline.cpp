/*
 * Assembles gadget replays in code: the name picks the component, and the branch adds the child
 * nodes and fills the handles that the component's Run relies on. Targets, creater and the
 * background are not set here and must be supplied before the replay runs.
 */
#include "duel/ShowGadgetOnline.h"

#include "duel/ShowGadget_AllPurposePM.h"
#include "duel/ShowGadget_Hammer.h"
#include "duel/ShowGadget_Shake.h"
#include "duel/ShowGadget_SuperRemove.h"
#include "engine/canvas/RectTransform.h"
#include "play/GadgetSR_Ball.h"
#include "play/GadgetSR_LIne.h"
#include "play/GadgetSR_MagicStick.h"
#include "play/templates/PlayTemplates.h"

namespace {
// The super remove's effects are made for the own box; the copy is drawn at about this size of it.
constexpr float kCopyEffectScale = 0.15f;
}  // namespace

ShowGadgetBase* ShowGadgetOnline::Make(eng::Node* root, const std::string& name) {
    if (name == "ShowGadget_Hammer") return root->AddComponent<ShowGadget_Hammer>();
    if (name == "ShowGadget_Shake") {
        auto* replay = root->AddComponent<ShowGadget_Shake>();
        // The animator gets a child node of its own, so the clip moves aniPoint and the box parts
        // the shake hangs under it, while root stays still.
        eng::Node* ani = eng::Node::Create("aniPoint", root);
        replay->aniPoint = eng::Handle<eng::Node>(ani);
        replay->animator =
            eng::Handle<eng::Animator>(ani->AddComponent<eng::Animator>(ShowGadget_Shake::MakeController()));
        replay->shakeClipEvent = eng::Handle<ShakeClipEvent>(ani->AddComponent<ShakeClipEvent>());
        return replay;
    }
    if (name == "ShowGadget_SuperRemove") {
        eng::Node* fx = eng::Node::Create("fx", root);
        fx->AddComponent<eng::RectTransform>();
        // Scaling the common parent shrinks all effects together: a length of 200 is drawn as 30.
        fx->SetLocalScale(kCopyEffectScale);
        // Must run before the lookups below, which search for the nodes it builds under fx. A line
        // parent or template that is not found leaves its handle empty.
        ui::SuperRemoveEffects(fx);
        auto* replay = root->AddComponent<ShowGadget_SuperRemove>();
        replay->parent_GadgetSR_LIne = eng::Handle<eng::Node>(fx->DeepFind("parent_GadgetSR_LIne"));
        if (replay->parent_GadgetSR_LIne)
            if (eng::Node* t = replay->parent_GadgetSR_LIne->FindChild("GadgetSR_LIne"))
                replay->template_GadgetSR_LIne = eng::Handle<GadgetSR_LIne>(t->GetComponent<GadgetSR_LIne>());
        replay->gadgetSR_Ball = eng::Handle<GadgetSR_Ball>(fx->GetComponentInChildren<GadgetSR_Ball>(true));
        replay->gadgetSR_MagicStick =
            eng::Handle<GadgetSR_MagicStick>(fx->GetComponentInChildren<GadgetSR_MagicStick>(true));
        return replay;
    }
    if (name == "ShowGadget_AllPurposePM") {
        auto* replay = root->AddComponent<ShowGadget_AllPurposePM>();
        // The shown all-purpose piece: the own gadget's rainbow fruit, in box units.
        replay->allPurpose = eng::Handle<eng::Node>(ui::AllPurposeArt(root));
        return replay;
    }
    return nullptr;
}
