#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"

namespace ui {

// A dark rounded strip above the middle of the screen (rect_notice) with its one-line text (lb_notice),
// and the floating text (txt_Notice_OnlyTxt). Nothing in it takes touches. The strip sits high, where
// popups keep their titles: their buttons are in their lower halves, which a toast must not hide.
eng::Node* BuildPanel_Notice(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, "Panel_Notice");
    eng::Image* strip = Image(root, "rect_notice", At({0, 500}, {311, 124}),
                              {.sprite = "White_Rounded", .color = colors::kToast, .fallback = colors::kToast});
    Text(strip->GetNode(), "lb_notice", Stretch({20, 0}, {-20, 0}), "",
         {.size = 42, .color = colors::kWhite, .wrap = false});
    strip->GetNode()->SetActive(false);
    eng::Text* floating = Text(root, "txt_Notice_OnlyTxt", At({0, 120}, {960, 120}), "",
                               {.size = 64, .color = colors::kWhite, .bold = true, .outline = 4, .wrap = false});
    floating->GetNode()->SetActive(false);
    return root;
}

}  // namespace ui
