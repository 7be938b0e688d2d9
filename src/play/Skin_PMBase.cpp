/*
 * Gives piece skins their rectangle and lets Update idle unless face updates are on and the
 * watched timer ticks.
 */
#include "play/Skin_PMBase.h"

#include "engine/scene/Node.h"

eng::RectTransform* Skin_PMBase::rectTransform() {
    if (!_rectTransform && GetNode()) _rectTransform = node().GetOrAddComponent<eng::RectTransform>();
    return _rectTransform.Get();
}

void Skin_PMBase::WatchFace(FaceExpression& face) {
    watched_ = &face;
    // The callback is bound to this object, so a clone has to call WatchFace for its own face.
    face.onTimerRun = [this] { RefreshUpdateIdle(); };
}

void Skin_PMBase::SetFaceUpdate(bool on) {
    isEnableFaceUpdate_ = on;
    RefreshUpdateIdle();
}

void Skin_PMBase::RefreshUpdateIdle() { SetUpdateIdle(!(isEnableFaceUpdate_ && watched_ && watched_->Ticking())); }
