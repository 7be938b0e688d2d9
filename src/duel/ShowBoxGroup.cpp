#include "duel/ShowBoxGroup.h"

#include "duel/Panel_Box.h"
#include "engine/scene/Node.h"

ShowBoxGroup::ShowBoxGroup(const ShowBoxGroup& other) : Component(other), m_Panel_Boxs(other.m_Panel_Boxs) {}

void ShowBoxGroup::RemapReferences(const eng::CloneMap& map) {
    for (auto& frame : m_Panel_Boxs) frame = map.Remap(frame);
}

void ShowBoxGroup::Init(ShowBoxModelServerData* data) {
    Panel_Box* frame = First();
    if (!frame) return;
    if (!data) {
        frame->GetNode()->SetActive(false);
        return;
    }
    frame->GetNode()->SetActive(true);
    frame->Init(*data);
    GetNode()->SetActive(true);
}
