#include "duel/ShowGadgetOnline.h"

#include "duel/ShowGadget_AllPurposePM.h"
#include "duel/ShowGadget_Hammer.h"
#include "duel/ShowGadget_Shake.h"
#include "duel/ShowGadget_SuperRemove.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"

ShowGadgetBase* ShowGadgetOnline::Make(eng::Node* root, const std::string& name) {
    if (name == "ShowGadget_Hammer") return root->AddComponent<ShowGadget_Hammer>();
    if (name == "ShowGadget_Shake") return root->AddComponent<ShowGadget_Shake>();
    if (name == "ShowGadget_SuperRemove") return root->AddComponent<ShowGadget_SuperRemove>();
    if (name == "ShowGadget_AllPurposePM") {
        auto* replay = root->AddComponent<ShowGadget_AllPurposePM>();
        // The shown all-purpose piece: one box unit across, as a level-1 piece.
        eng::Node* body = eng::Node::Create("allPurpose", root);
        body->AddComponent<eng::RectTransform>()->SetSizeDelta({1, 1});
        body->AddComponent<eng::Image>()->SetColor(eng::Color::FromRgb(0xFFD54F));
        replay->allPurpose = eng::Handle<eng::Node>(body);
        return replay;
    }
    return nullptr;
}
