/*
 * Shows or hides the first opponent frame, depending on whether there is a hub to listen to. The
 * frame is activated before its Init, and the group's own node last.
 */
#include "duel/ShowBoxGroup.h"

#include "duel/Panel_Box.h"
#include "engine/scene/Node.h"

ShowBoxGroup::ShowBoxGroup(const ShowBoxGroup& other) : Component(other) { eng::CopyFields(*this, other); }

void ShowBoxGroup::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void ShowBoxGroup::Init(PMEvent* hub, const MatchData& match) {
    Panel_Box* frame = First();
    if (!frame) return;
    if (!hub) {
        frame->GetNode()->SetActive(false);
        return;
    }
    frame->GetNode()->SetActive(true);
    frame->Init(*hub, match);
    GetNode()->SetActive(true);
}
