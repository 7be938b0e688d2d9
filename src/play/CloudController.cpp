/*
 * Moves the dropper sideways from the drag and click events of a screen reader. With the follow
 * setting on, a drag only sets the target dragFollowMovePos and Update eases the node towards it;
 * with it off, a drag shifts the node directly by the finger's movement. A click slides the node
 * with a tween in both modes and raises onClick when the slide ends. Start wires the reader and
 * measures the limits, and Update does nothing until it has finished.
 */
#include "play/CloudController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "engine/tween/Tweens.h"
#include "play/BuildParticleManager.h"
#include "player/PlayerSave_SettingManager.h"
#include "ui/UIManager.h"

CloudController::CloudController(const CloudController& other) : Component(other), ICloudController(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void CloudController::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void CloudController::SetEnable() {
    if (G_ScreenDragInput* reader = g_ScreenDragInput.Get()) reader->SetEnable();
}

void CloudController::SetDisable() {
    if (G_ScreenDragInput* reader = g_ScreenDragInput.Get()) reader->SetDisable();
}

void CloudController::Start() {
    G_ScreenDragInput* reader = g_ScreenDragInput.Get();
    if (!reader) {
        ZelmorDebug::LogError("没有找到g_ScreenDragInput！");
        // Leaving here skips started_, so Update does not move a dropper that has no reader.
        return;
    }
    rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    eng::Node* parent = node().GetParent();
    parentRect = eng::Handle<eng::RectTransform>(parent ? parent->GetComponent<eng::RectTransform>() : nullptr);
    UIManager* ui = nullptr;
    try {
        ui = UIManager::Instance();
    } catch (const std::exception& e) {
        // Without the UI root the reader gets no camera and stays quiet.
        ZelmorDebug::LogError(e.what());
    }
    uiCam = eng::Handle<eng::Node>(ui ? ui->uiCamera() : nullptr);
    reader->SetData(uiCam.Get());

    eng::Handle<CloudController> self(this);
    reader->onStartDrag = [self](eng::Vec2 p) {
        if (CloudController* c = self.Get()) c->OnBeginDrag(p);
    };
    reader->onEndDrag = [self](eng::Vec2 p) {
        if (CloudController* c = self.Get()) c->OnEndDrag(p);
    };
    reader->onDrag = [self](G_ScreenDragInput::DragStep step) {
        if (CloudController* c = self.Get()) c->OnDrag(step);
    };
    reader->onClick = [self](eng::Vec2 p) {
        if (CloudController* c = self.Get()) c->OnClick(p);
    };

    // The limits are measured once, in the parent's space; markers moved later do not change them.
    // Drags and clicks have separate ranges.
    cloud_LeftPos_Drag = LocalX(cloud_Left);
    cloud_RightPos_Drag = LocalX(cloud_Right);
    cloud_LeftPos_Click = LocalX(cloud_Left_Click);
    cloud_RightPos_Click = LocalX(cloud_Right_Click);
    // Follow mode starts aimed where the dropper stands, so switching it on does not make it jump.
    dragFollowMovePos = node().GetLocalPosition().x;
    started_ = true;
}

// A missing marker yields the dropper's own x, so that side's limit is where the dropper stood at
// Start.
float CloudController::LocalX(const eng::Handle<eng::Node>& marker) const {
    const eng::Node* m = marker.Get();
    if (!m) return node().GetLocalPosition().x;
    eng::Vec3 world = m->GetPosition();
    eng::Node* parent = node().GetParent();
    return parent ? parent->InverseTransformPoint(world).x : world.x;
}

// Takes the position as a world point at z 0 and does no camera conversion of its own.
eng::Vec2 CloudController::ToParent(eng::Vec2 screen) const {
    eng::Node* parent = node().GetParent();
    if (!parent) return screen;
    return parent->InverseTransformPoint({screen.x, screen.y, 0}).xy();
}

void CloudController::SetLocalX(float x) {
    eng::Vec3 p = node().GetLocalPosition();
    p.x = x;
    node().SetLocalPosition(p);
}

bool CloudController::FollowHand() {
    PlayerSave_SettingManager* settings = PlayerSave_SettingManager::Instance();
    return settings && settings->isClouldFollowHand();
}

void CloudController::OnBeginDrag(eng::Vec2 position) {
    onStartDrag();
    float x = ToParent(position).x;
    // The raw finger x until the first drag step limits it.
    if (FollowHand())
        dragFollowMovePos = x;
    else
        lastFrameMousePosx = x;
}

void CloudController::OnDrag(std::pair<eng::Vec2, eng::Vec2> step) {
    float x = ToParent(step.second).x;
    // With limits -300 and 300, a finger at 350 gives 300. Were the limits crossed, the left one
    // would win, being applied last.
    auto limit = [this](float v) { return std::max(std::min(v, cloud_RightPos_Drag), cloud_LeftPos_Drag); };
    if (FollowHand()) {
        dragFollowMovePos = limit(x);
    } else {
        SetLocalX(limit(node().GetLocalPosition().x + (x - lastFrameMousePosx)));
        // Stores the finger's x without the limit. A dropper held at 300 by a finger that went
        // past the edge therefore moves to 290 as soon as the finger comes back by 10.
        lastFrameMousePosx = x;
    }
    onDrag();
}

void CloudController::OnEndDrag(eng::Vec2) { onEndDrag(); }

void CloudController::OnClick(eng::Vec2 position) {
    eng::Vec2 local = ToParent(position);
    float x = std::max(std::min(local.x, cloud_RightPos_Click), cloud_LeftPos_Click);
    // In follow mode Update runs during the slide; giving it the same target keeps it from pulling
    // the dropper back to the last drag position.
    dragFollowMovePos = x;
    // A second click replaces the slide in progress, so two tweens do not compete for the same x.
    clickTween_.Kill();
    eng::Handle<CloudController> self(this);
    clickTween_ = eng::tween::LocalMoveX(eng::Handle<eng::Node>(&node()), x, kClickMoveTime).OnComplete([self] {
        if (CloudController* c = self.Get()) c->onClick();
    });
    if (eng::Node* parent = node().GetParent())
        if (BuildParticleManager* effects = BuildParticleManager::Instance())
            effects->AddClickGameParticle(parent, local).Forget();
}

void CloudController::Update() {
    if (!started_ || !FollowHand()) return;
    // k is the share of the remaining distance kept at each update: with 0.8, a target of 0 and
    // the node at 100, the next x is 80. At 0 the node jumps to the target. The step counts
    // updates, not elapsed time.
    float k = std::clamp(dragFollowMoveSpeed, 0.0f, 1.0f);
    eng::Vec3 p = node().GetLocalPosition();
    float x = dragFollowMovePos + (p.x - dragFollowMovePos) * k;
    // The remaining distance shrinks by a factor and would not reach zero by itself, so the last
    // bit is closed at once.
    if (std::fabs(x - dragFollowMovePos) < kSnapDistance) x = dragFollowMovePos;
    node().SetLocalPosition({x, p.y, 0});
}
