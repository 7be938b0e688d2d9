#pragma once
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"

// Play an animator state and hear once when it ends.
class AnimatorExtend {
public:
    // Plays the state on the layer and calls `action` once at the end of the next clip that ends on the
    // animator. A missing state calls `action` at once and logs "没有：" + name + "State".
    static void Play(eng::Animator* animator, std::string_view name, std::function<void()> action, int layout = 0,
                     eng::HandlerKey key = {});
    template <class C>
    static void Play(eng::Animator* animator, std::string_view name, C* target, void (C::*method)(), int layout = 0) {
        Play(
            animator, name, [target, method] { (target->*method)(); }, layout, eng::KeyOf(target, method));
    }

    // Permanent listeners: (layer index, short name hash of the layer's current state) at every clip end.
    static void AddOverCall(eng::Animator* animator, std::function<void(int, int)> action, eng::HandlerKey key = {});
    template <class C>
    static void AddOverCall(eng::Animator* animator, C* target, void (C::*method)(int, int)) {
        AddOverCall(
            animator, [target, method](int layer, int hash) { (target->*method)(layer, hash); },
            eng::KeyOf(target, method));
    }
    static void RemoveOverCall(eng::Animator* animator, eng::HandlerKey key);
    template <class C>
    static void RemoveOverCall(eng::Animator* animator, C* target, void (C::*method)(int, int)) {
        RemoveOverCall(animator, eng::KeyOf(target, method));
    }
};
