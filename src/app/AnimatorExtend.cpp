#include "app/AnimatorExtend.h"

#include <string>

#include "app/AnimatorOverCallMgr.h"
#include "app/ZelmorDebug.h"

void AnimatorExtend::Play(eng::Animator* animator, std::string_view name, std::function<void()> action, int layout,
                          eng::HandlerKey key) {
    if (animator && animator->HasState(layout, name)) {
        animator->Play(name, layout);
        if (AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::Instance())
            mgr->AddListener(animator, std::move(action), key);
        return;
    }
    // Nobody waits forever for a state that is not there.
    if (action) action();
    ZelmorDebug::LogError("没有：" + std::string(name) + "State");
}

void AnimatorExtend::AddOverCall(eng::Animator* animator, std::function<void(int, int)> action, eng::HandlerKey key) {
    if (AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::Instance()) mgr->AddListener(animator, std::move(action), key);
}

void AnimatorExtend::RemoveOverCall(eng::Animator* animator, eng::HandlerKey key) {
    if (AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::InstanceNotAutoCreate()) mgr->RemoveListener(animator, key);
}
