/*
 * Plays a click sound on pointer clicks and, through DeepFind, attaches itself to the buttons of a
 * node tree.
 */
#include "ui/GameButtonAutio.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "ui/ButtonSoundHook.h"
#include "ui/GRadioButton.h"

void GameButtonAutio::OnPointerClick(eng::PointerEventData&) { ButtonSoundHook::Play(ButtonSoundHook::BtnClickClip()); }

// Examines descendants only, never the passed node itself; a null node is ignored.
void GameButtonAutio::DeepFind(eng::Node* transform) {
    if (!transform) return;
    for (int i = 0; i < transform->ChildCount(); ++i) {
        eng::Node* child = transform->GetChild(i);
        if (child->GetComponent<eng::Button>() || child->GetComponent<GRadioButton>()) {
            // This test keeps a repeated run over the same tree from adding a second copy.
            if (child->GetComponent<GameButtonAutio>()) {
                ZelmorDebug::LogWarning("检测到拥有本组件的obj" + child->GetName());
            } else {
                child->AddComponent<GameButtonAutio>();
                ZelmorDebug::Log("添加成功一个组件" + child->GetName());
            }
        } else {
            DeepFind(child);
        }
    }
}
