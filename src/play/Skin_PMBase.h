#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "play/FaceExpression.h"

// The face of a piece skin, driven only through these six operations. Init runs when the component wakes
// and is safe to call again.
class Skin_PMBase : public eng::Component {
public:
    static constexpr const char* kName = "Skin_PMBase";
    const char* TypeName() const override { return kName; }

    // The face object's rectangle, fetched on first use.
    eng::RectTransform* rectTransform();
    bool isEnableFaceUpdate() const { return isEnableFaceUpdate_; }

    virtual void Init() = 0;
    virtual void ChangeToStay() = 0;
    virtual void ChangeToOnCollision() = 0;
    virtual void SetSize(eng::Vec2 size) = 0;
    virtual void EnableFaceUpdate() = 0;
    virtual void DisableFaceUpdate() = 0;

    void Awake() override { Init(); }

protected:
    Skin_PMBase() { WantUpdate(); }
    Skin_PMBase(const Skin_PMBase& other) : Component(other), isEnableFaceUpdate_(other.isEnableFaceUpdate_) {}

    // The face whose timer decides whether Update has work; each constructor of a derived skin names its own.
    void WatchFace(FaceExpression& face);
    void SetFaceUpdate(bool on);
    // Without face updates or a running timer the face's Update has nothing to do: the scene passes it by.
    void RefreshUpdateIdle();

    bool isEnableFaceUpdate_ = false;

private:
    eng::Handle<eng::RectTransform> _rectTransform;
    FaceExpression* watched_ = nullptr;
};
