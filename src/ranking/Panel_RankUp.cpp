/*
 * Shows a ranking congratulation and closes it through an exit animation. Each show plays the
 * entry animation, and a valid argument also picks the text and starts a neighbour reload in
 * RankManager, whose callback fills the three-place view later. Closing runs once per show,
 * guarded by closing_.
 */
#include "ranking/Panel_RankUp.h"

#include "app/AnimatorExtend.h"
#include "engine/anim/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ranking/RankManager.h"
#include "ranking/RankType_Time.h"
#include "ranking/Rank_ThreeRank.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"

void Panel_RankUp::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Popup; }

void Panel_RankUp::OnInit() {
    eng::Node* root = GetNode();
    btn_Close = Finder::Bind<eng::Button>(root, "btn_Close");
    rank_ThreeRank = Finder::Bind<Rank_ThreeRank>(root, "rank_ThreeRank");
    animator = eng::Handle<eng::Animator>(root->GetComponentInChildren<eng::Animator>(true));
    txt_Detial = Finder::Bind<eng::Text>(root, "txt_Detial");
    // Bound once: a listener added on every show would close (and open the game-over window) once per show.
    eng::Handle<Panel_RankUp> self(this);
    if (eng::Button* b = btn_Close.Get())
        b->onClick.AddListener([self] {
            if (self) self->ClickBtn_Close();
        });
}

void Panel_RankUp::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // The window object can be shown again, so the guard left set by the last close is cleared
    // here; otherwise the button would stay dead.
    closing_ = false;
    if (const auto* kind = showData ? std::any_cast<RankType_Time>(&showData->data) : nullptr) {
        // The kind is copied because the reload's callback can run after showData is gone.
        const RankType_Time shown = *kind;
        eng::Handle<Panel_RankUp> self(this);
        if (RankManager* ranks = RankManager::Instance())
            ranks->Reacquire_Neighbor([self, shown] {
                if (self && self->rank_ThreeRank) self->rank_ThreeRank->SetData(shown);
            });
        const char* detail = nullptr;
        switch (shown) {
            case RankType_Time::His:
                detail = "Congratulations，Your All Time Ranking is Increased";
                break;
            case RankType_Time::Mon:
                detail = "Congratulations，Your Month's Ranking is Increased";
                break;
            case RankType_Time::Day:
                detail = "Congratulations，Your Today's Ranking is Increased";
                break;
            // Other kinds leave detail null, so the label keeps the text it had.
            default:
                break;
        }
        if (detail)
            if (eng::Text* t = txt_Detial.Get()) t->SetText(LocalizationMgr::GetString(detail));
    }
    if (eng::Animator* a = animator.Get()) a->Play("RankUp_eff_in", 0);
}

void Panel_RankUp::ClickBtn_Close() {
    // A second press during the exit animation is dropped, which keeps onClosed from firing twice.
    if (closing_) return;
    closing_ = true;
    eng::Handle<Panel_RankUp> self(this);
    AnimatorExtend::Play(animator.Get(), "RankUp_eff_out", [self] {
        // onClosed is static and needs no live window. Its listeners run first and may end this
        // window, so the handle is read only afterwards.
        onClosed.Invoke();
        if (Panel_RankUp* window = self.Get()) window->Hide(false);
    });
}
