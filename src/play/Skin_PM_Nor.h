#pragma once
#include "play/FaceExpression.h"
#include "play/Skin_PMBase.h"

// A face like Skin_Plumora without its images and fade. Nothing looks a face up as this class: a skin
// that carries one shows its resting face from its creation-time Init on.
class Skin_PM_Nor : public Skin_PMBase {
    ENG_COMPONENT(Skin_PM_Nor)
public:
    using PlumoraState = FaceExpression::State;

    Skin_PM_Nor() { WatchFace(face_); }
    Skin_PM_Nor(const Skin_PM_Nor& other);

    float emojiTime_Min = 1.0f;
    float emojiTime_Max = 5.0f;
    bool isInit = false;

    void Init() override;
    void ChangeToStay() override { face_.ChangeToStay(); }
    void ChangeToOnCollision() override { face_.ChangeToOnCollision(); }
    void SetSize(eng::Vec2 size) override { face_.SetSize(rectTransform(), size); }
    void EnableFaceUpdate() override { SetFaceUpdate(true); }
    void DisableFaceUpdate() override { SetFaceUpdate(false); }

    PlumoraState State() const { return face_.CurrentState(); }

    void Update() override;

private:
    FaceExpression face_;
};
