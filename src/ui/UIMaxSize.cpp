/*
 * Lets the fitter find the natural width one frame after start, then caps that width at max.
 */
#include "ui/UIMaxSize.h"

#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/scene/Node.h"

void UIMaxSize::Start() { StartRoutine(Fit(eng::Handle<UIMaxSize>(this))); }

eng::Routine UIMaxSize::Fit(eng::Handle<UIMaxSize> self) {
    UIMaxSize* me = self.Get();
    if (!me) co_return;
    me->rectTransform = eng::Handle<eng::RectTransform>(me->GetComponent<eng::RectTransform>());
    auto* fitter = me->GetComponent<eng::ContentSizeFitter>();
    if (!fitter || !me->rectTransform) co_return;
    // The component and the fitter may be destroyed during the wait, so both are looked up again
    // through handles after it.
    eng::Handle<eng::ContentSizeFitter> fitterHandle(fitter);
    fitter->SetEnabled(false);
    co_yield nullptr;
    me = self.Get();
    fitter = fitterHandle.Get();
    if (!me || !fitter || !me->rectTransform) co_return;
    fitter->SetEnabled(true);
    eng::RectTransform* rect = me->rectTransform.Get();
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (rect->GetWidth() > static_cast<float>(me->max)) {
        // The fitter would keep sizing the box to its content; at max 400 a width of 520 becomes
        // 400, while 380 keeps its fitter.
        eng::Node::Destroy(fitter);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, static_cast<float>(me->max));
    }
}
