#pragma once
#include "engine/canvas/Image.h"
#include "play/FaceExpression.h"
#include "play/Skin_PMBase.h"

// The face component at the root of a piece skin template: a resting and a bumped expression, on the
// direct children "Obj_Face_Stay" and "Obj_Face_Collision". A bump shows the bumped face for a random
// while only after a random rest period; the timer runs only while face updates are on. Pooled with its
// skin instance, so a face keeps its state and timer across uses.
class Skin_Plumora : public Skin_PMBase {
    ENG_COMPONENT(Skin_Plumora)
public:
    using PlumoraState = FaceExpression::State;

    Skin_Plumora() { WatchFace(face_); }
    // A clone gets its own timer and expressions (set up again by its Init); settings are copied.
    Skin_Plumora(const Skin_Plumora& other);

    float emojiTime_Min = 1.0f;  // seconds
    float emojiTime_Max = 5.0f;

    eng::Handle<eng::Image> img_Obj_Face_Stay;
    eng::Handle<eng::Image> img_Obj_Face_Collision;
    bool isInit = false;

    void Init() override;
    void ChangeToStay() override;
    void ChangeToOnCollision() override;
    void SetSize(eng::Vec2 size) override;
    void EnableFaceUpdate() override { SetFaceUpdate(true); }
    void DisableFaceUpdate() override { SetFaceUpdate(false); }
    // Both face images white with this alpha.
    void SetFade(float alpha);

    eng::RectTransform* Obj_Face_Stay() const { return face_.stay.Get(); }
    eng::RectTransform* Obj_Face_Collision() const { return face_.collision.Get(); }
    PlumoraState State() const { return face_.CurrentState(); }
    Timer_Stopwatch* timer_Stopwatch() const { return face_.Timer(); }
    LiteFSM<PlumoraState>* plumoraLiteFsm() const { return face_.Fsm(); }

    void Update() override;

private:
    FaceExpression face_;
};
