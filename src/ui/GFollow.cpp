/*
 * Records the offset between two rectangles at start and applies it again in each late update;
 * while either is missing, nothing moves.
 */
#include "ui/GFollow.h"

#include "ui/IGFollow.h"

void GFollow::ReSetFollowTrans(IGFollow* follow) { ReSetFollowTrans(follow ? follow->GetFollow() : nullptr); }

void GFollow::Start() {
    rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    // Without a followed rectangle here temp keeps its value, zero by default, so one set later is
    // followed with that offset.
    if (rectTransform && followTrans) temp = rectTransform->GetAnchoredPosition() - followTrans->GetAnchoredPosition();
}

void GFollow::LateUpdate() {
    if (rectTransform && followTrans) rectTransform->SetAnchoredPosition(followTrans->GetAnchoredPosition() + temp);
}
