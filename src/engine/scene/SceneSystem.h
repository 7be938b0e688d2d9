#pragma once

namespace eng {

class Scene;

// An engine module that takes part in the frame (physics, routines and tasks, tweens, canvas, renderer).
// Owned by the scene; created on first use through Scene::GetSystem<T>(). Phases in Scene.h.
// Each system declares `static constexpr int kOrder`: its place among the systems of one phase
// (input 10, physics 20, main-thread posts and tasks 30, routines 40, tweens 50, canvas 60, render 70).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnResume() {}
    virtual void OnTweens() {}
    virtual void OnLayout() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Before the scene's nodes are destroyed: drop everything that would outlive them.
    virtual void OnSceneTeardown() {}
};

}  // namespace eng
