/*
 * Drives a FaceExpression like the other piece faces and also keeps its two images, so that they
 * can be faded.
 */
#include "play/Skin_Plumora.h"

#include "engine/scene/Node.h"

Skin_Plumora::Skin_Plumora(const Skin_Plumora& other)
    : Skin_PMBase(other), emojiTime_Min(other.emojiTime_Min), emojiTime_Max(other.emojiTime_Max) {
    WatchFace(face_);
    face_.Prepare();
}

void Skin_Plumora::Init() {
    if (isInit || !GetNode()) return;
    face_.Init(node(), emojiTime_Min, emojiTime_Max);
    // The rectangles are read after face_.Init has run, because that call sets them up; a face
    // without one leaves its image handle empty.
    if (auto* r = face_.stay.Get()) img_Obj_Face_Stay = r->GetComponent<eng::Image>();
    if (auto* r = face_.collision.Get()) img_Obj_Face_Collision = r->GetComponent<eng::Image>();
    isInit = true;
}

void Skin_Plumora::ChangeToStay() { face_.ChangeToStay(); }

void Skin_Plumora::ChangeToOnCollision() { face_.ChangeToOnCollision(); }

void Skin_Plumora::SetSize(eng::Vec2 size) { face_.SetSize(rectTransform(), size); }

void Skin_Plumora::SetFade(float alpha) {
    // Before Init both handles are empty and the call changes nothing.
    for (eng::Image* img : {img_Obj_Face_Stay.Get(), img_Obj_Face_Collision.Get()})
        if (img) img->SetColor({1, 1, 1, alpha});
}

void Skin_Plumora::Update() {
    if (isEnableFaceUpdate_) face_.Tick();
    // The tick may have ended the timer, so idling is decided again afterwards.
    RefreshUpdateIdle();
}
