#include "engine/canvas/HorizontalLayoutGroup.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

// A dimmed backdrop that dismisses when allowed (btn_Cancel), and a card (trans_Msg) with a title ribbon,
// the text (txt_Detial) and a row of chunky buttons that re-centres when btn_No is hidden.
eng::Node* BuildPanel_Messagebox(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, "Panel_Messagebox");

    eng::Button* cancel =
        ButtonOf<eng::Button>(root, "btn_Cancel", Stretch(), {.sprite = "", .fallback = colors::kDim});
    cancel->transition = eng::Selectable::Transition::None;
    if (auto* dim = cancel->GetNode()->GetComponent<eng::Image>()) dim->SetColor(colors::kDim);

    eng::Node* card = Card(root, "trans_Msg", At({0, 40}, {880, 660}));
    Ribbon(card, "Tips");
    Text(card, "txt_Detial", At({0, 70}, {760, 330}), "", {.size = 50, .color = colors::kInk});

    eng::Node* row = Panel(card, "layout_Buttons", At({0, -200}, {780, 160}));
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetSpacing(60);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    ScaleButton(row, "btn_No", At({0, 0}, {330, 150}),
                {.sprite = "Btn_Red", .fallback = colors::kRed, .label = "Cancel"});
    ScaleButton(row, "btn_Yes", At({0, 0}, {330, 150}),
                {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "OK"});
    return root;
}

}  // namespace ui
