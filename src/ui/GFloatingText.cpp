/*
 * Plays a floating bonus text by tweening the colour, scale and local height of its own object.
 * The first call looks up the Text and records the start state; every call then builds the tweens
 * and puts the object back to that state. The fade-out half is not in the sequence: each tween
 * starts it on completion.
 */
#include "ui/GFloatingText.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

// text, sequence and first keep their defaults, so a copy finds its own Text and measures itself
// on its first ShowFloating.
GFloatingText::GFloatingText(const GFloatingText& other)
    : eng::Component(other),
      startColor(other.startColor),
      startScale(other.startScale),
      startLocal(other.startLocal),
      moveHigt(other.moveHigt),
      time1(other.time1),
      time2(other.time2) {}

void GFloatingText::ShowFloating(int seconds) {
    eng::Node* node = GetNode();
    // Measured only once, because a played animation leaves the position, scale and alpha changed.
    if (first) {
        first = false;
        text = eng::Handle<eng::Text>(node->GetComponent<eng::Text>());
        if (eng::Text* t = text.Get()) {
            startColor = t->GetColor();
            startColor.a = 0;
        }
        startScale = 0.8f;
        auto* rect = node->GetComponent<eng::RectTransform>();
        moveHigt = rect ? rect->GetHeight() : 0;
        eng::Vec3 local = node->GetLocalPosition();
        // Starts one height below y 0. With height 40 the text goes from -40 to 0 in time1, then
        // to 40 in time2.
        startLocal = {local.x, -moveHigt, local.z};
    }
    eng::Text* t = text.Get();
    if (!t) {
        ZelmorDebug::LogWarning("GFloatingText 必须基于Text!");
        return;
    }
    // The callbacks capture handles and plain values instead of this, so they can check that the
    // target still exists when the first phase ends.
    eng::Handle<eng::Text> label = text;
    eng::Handle<eng::Node> self(node);
    const float out = time2, rise = moveHigt, small = startScale;
    // Three tweens running together, each starting its own out phase when it ends.
    sequence = eng::tween::NewSequence();
    sequence.Insert(0, eng::tween::Fade(eng::Handle<eng::Graphic>(t), 1, time1).OnComplete([label, out] {
        if (label) eng::tween::Fade(eng::Handle<eng::Graphic>(label.Get()), 0, out);
    }));
    sequence.Insert(0, eng::tween::Scale(self, 1.0f, time1).OnComplete([self, small, out] {
        if (self) eng::tween::Scale(self, small, out);
    }));
    sequence.Insert(0, eng::tween::LocalMoveY(self, 0, time1).OnComplete([self, rise, out] {
        if (self) eng::tween::LocalMoveY(self, rise, out);
    }));
    t->SetText("+" + std::to_string(seconds) + "s");
    t->SetColor(startColor);
    node->SetLocalScale(startScale);
    node->SetLocalPosition(startLocal);
}
