#include "app/AnimatorOverCall.h"

#include "app/AnimatorOverCallMgr.h"

void AnimatorOverCall::OverCall() {
    if (AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::InstanceNotAutoCreate()) mgr->HandleEvent(instanceID);
}

void AnimatorOverCall::OnAnimationEvent(const eng::AnimationEvent& event) {
    if (event.name == kEventName) OverCall();
}

void AnimatorOverCall::OnDestroy() {
    if (AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::InstanceNotAutoCreate()) mgr->RemoveHandleEvent(instanceID);
}
