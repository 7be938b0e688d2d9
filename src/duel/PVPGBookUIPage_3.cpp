/*
 * Formats the seconds that DuelRules grants for a merge and wires the next button. A press runs
 * ItemSetupHelper, whose finish action opens Panel_OnlineMatch, and then closes the book.
 */
#include "duel/PVPGBookUIPage_3.h"

#include "duel/ItemSetupHelper.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/rules/DuelRules.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"
#include "ui/UIManager.h"

std::string PVPGBookUIPage_3::AddText(int level) {
    // If the rules give 5 seconds for the level, the text is "+5S".
    return "+" + std::to_string(DuelRules::FromConfig().BonusSeconds(level)) + "S";
}

void PVPGBookUIPage_3::WriteMergeTimes() {
    // The order must follow the levels, because the index is level - kFirstLevel: level 8 reads
    // labels[2], which is txt_Add8.
    const eng::Handle<eng::Text>* labels[] = {&txt_Add6, &txt_Add7, &txt_Add8, &txt_Add9, &txt_Add10};
    for (int level = kFirstLevel; level <= kLastLevel; ++level)
        if (eng::Text* t = labels[level - kFirstLevel]->Get()) t->SetText(AddText(level));
}

void PVPGBookUIPage_3::OnInit() {
    eng::Node* root = GetNode();
    txt_Add6 = Finder::Bind<eng::Text>(root, "txt_Add6");
    txt_Add7 = Finder::Bind<eng::Text>(root, "txt_Add7");
    txt_Add8 = Finder::Bind<eng::Text>(root, "txt_Add8");
    txt_Add9 = Finder::Bind<eng::Text>(root, "txt_Add9");
    txt_Add10 = Finder::Bind<eng::Text>(root, "txt_Add10");
    eng::Handle<PVPGBookUIPage_3> self(this);
    if (eng::Button* next = btn_Next.Get())
        next->onClick.AddListener([self] {
            if (!self) return;
            // Raised before Hide, so whatever runs during the closing can already see it.
            self->enteringSetup = true;
            ItemSetupHelper::Show([] {
                if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_OnlineMatch>();
            });
            self->Hide(-1, true);
        });
}
