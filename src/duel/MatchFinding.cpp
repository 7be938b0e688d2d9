/*
 * Moves the search image about while a search is shown. Bind finds the children and derives the
 * range, Show activates the node and restarts the loop, and Hide deactivates the node.
 */
#include "duel/MatchFinding.h"

#include "app/Utils.h"
#include "duel/TextLoading.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "ui/Finder.h"

void MatchFinding::Bind() {
    eng::Node* root = GetNode();
    finLoding = Finder::Bind<TextLoading>(root, "finLoding");
    img_find = Finder::Bind<eng::Image>(root, "img_find");
    // The range is 80% of the parent's size: 200 by 100 gives 160 by 80.
    if (eng::Image* img = img_find.Get())
        if (eng::Node* parent = img->GetNode()->GetParent())
            if (auto* rect = parent->GetComponent<eng::RectTransform>()) moveSize = rect->GetSizeDelta() * 0.8f;
}

void MatchFinding::Show(const std::string& content) {
    GetNode()->SetActive(true);
    // Without the stop, a repeated Show would leave two loops moving one image.
    StopRoutine(cor_);
    cor_ = StartRoutine(Wander(eng::Handle<MatchFinding>(this)));
    if (TextLoading* t = finLoding.Get()) t->Show(content);
}

void MatchFinding::Hide() { GetNode()->SetActive(false); }

eng::Routine MatchFinding::Wander(eng::Handle<MatchFinding> self) {
    while (self) {
        if (eng::Image* img = self->img_find.Get()) {
            // A draw of 0.5 gives 0.2 of the range, so x = 32 for a width of 160.
            const eng::Vec3 to{self->moveSize.x * (Utils::GetRandom(1.0f) - 0.3f),
                               self->moveSize.y * (Utils::GetRandom(1.0f) - 0.3f), 0};
            eng::tween::LocalMove(eng::Handle<eng::Node>(img->GetNode()), to, 1);
        }
        co_yield eng::WaitForSeconds{1};
    }
}
