/*
 * Keeps a block of ice as long as the prop's remaining health, with a head at its left end and a
 * box collider around both. SizeHead does the shared measuring; RefeshShape applies the result at
 * once, while RefeshShape_WithAnimation moves toward it after a hit. Both read currentHp, so it
 * must be up to date before either runs.
 */
#include "level/IceCrusher.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

// Looked up on first use and kept by handle; if the child is missing, the result is null and the
// search is repeated on the next call.
eng::RectTransform* IceCrusher::rect_Ice() {
    if (!_rect_Ice)
        if (eng::Node* n = node().FindChild(kIceName)) _rect_Ice = n->GetComponent<eng::RectTransform>();
    return _rect_Ice.Get();
}

eng::Image* IceCrusher::img_Ice() {
    if (!_img_Ice)
        if (eng::Node* n = node().FindChild(kIceName)) _img_Ice = n->GetComponent<eng::Image>();
    return _img_Ice.Get();
}

void IceCrusher::SizeHead(float& left, float& width) {
    const float s = _mapPropItem.PlumoraSize;
    eng::RectTransform* head = shapeImage ? shapeImage->GetComponent<eng::RectTransform>() : nullptr;
    eng::RectTransform* ice = rect_Ice();
    left = 0;
    width = s * currentHp;
    if (!head) return;
    // Measured before the head is resized, because setting the width first would change the ratio.
    // A head of zero width counts as square.
    const float ratio = head->GetWidth() > 0 ? head->GetHeight() / head->GetWidth() : 1;
    head->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, s);
    head->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, s * ratio);
    left = head->node().GetLocalPosition().x - s / 2;
    // The distance from the head's left edge to the far end of the ice. With size 100, health 3
    // and both parts at x 0, left is -50 and the width is 300 + 0 + 50 = 350.
    width = s * currentHp + (ice ? ice->node().GetLocalPosition().x : 0) - left;
}

void IceCrusher::RefeshShape() {
    float left = 0, w = 0;
    SizeHead(left, w);
    eng::RectTransform* ice = rect_Ice();
    eng::RectTransform* head = shapeImage ? shapeImage->GetComponent<eng::RectTransform>() : nullptr;
    if (!ice || !head) return;
    ice->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, _mapPropItem.PlumoraSize * currentHp);
    ice->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, head->GetHeight());
    if (auto* box = dynamic_cast<eng::BoxCollider2D*>(_collider.Get())) {
        box->SetSize({w, ice->GetHeight()});
        // The offset is the centre of the box: in that example -50 + 175 = 125, so the box spans
        // -50 to 300.
        box->SetOffset({left + w / 2, 0});
    }
}

void IceCrusher::RefeshShape_WithAnimation() {
    float left = 0, w = 0;
    SizeHead(left, w);
    eng::RectTransform* ice = rect_Ice();
    eng::RectTransform* head = shapeImage ? shapeImage->GetComponent<eng::RectTransform>() : nullptr;
    if (!ice || !head) return;
    eng::tween::KillTweensOf(GetNode());
    eng::Handle<eng::RectTransform> iceH(ice);
    // Starts from the width shown now, so a hit during an earlier shrink carries on without a
    // jump.
    eng::tween::Value(ice->GetWidth(), _mapPropItem.PlumoraSize * currentHp, kShrinkTime, [iceH](float v) {
        if (iceH) iceH->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, v);
    });
    ice->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, head->GetHeight());
    auto* box = dynamic_cast<eng::BoxCollider2D*>(_collider.Get());
    if (!box) return;
    eng::Handle<eng::BoxCollider2D> boxH(box);
    eng::tween::Value(box->GetSize().x, w, kShrinkTime, [boxH, iceH](float v) {
        if (boxH && iceH) boxH->SetSize({v, iceH->GetHeight()});
    });
    // Runs for the same time as the width tween so the left edge stays put. Going from health 3 to
    // 2, halfway gives width 300 and offset 100, and the edge is still at -50.
    eng::tween::Value(box->GetOffset().x, left + w / 2, kShrinkTime, [boxH](float v) {
        if (boxH) boxH->SetOffset({v, 0});
    });
}

void IceCrusher::OnDamage() {
    if (eng::Image* img = shapeImage.Get()) {
        eng::Handle<eng::Node> head(img->GetNode());
        eng::tween::Scale(head, kPopScale, kPopHalfTime).OnComplete([head] {
            if (head) eng::tween::Scale(head, 1.0f, kPopHalfTime);
        });
    }
    RefeshShape_WithAnimation();
}

void IceCrusher::OnDie(bool /*isSleepRigidbody*/) { DieAndFly(); }
