/*
 * Connects a badge to the shared counters: a change event for a listed key, or the node being
 * enabled, leads to Refresh, which sums the counters again and sets the labels and the group's
 * visibility.
 */
#include "ui/RedpointNode.h"

#include <algorithm>
#include <string>

#include "engine/scene/CloneFields.h"
#include "ui/RedPointNotify.h"

namespace Vorn {

void RedpointNode::Awake() {
    // The flag pairs one Add with one Remove, so a repeated Awake does not subscribe twice.
    if (listening_) return;
    listening_ = true;
    RedPointNotify::OnRedPointChange.Add(this, &RedpointNode::OnRedPointChange);
}

void RedpointNode::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    RedPointNotify::OnRedPointChange.Remove(this, &RedpointNode::OnRedPointChange);
}

void RedpointNode::OnEnable() { Refresh(); }

void RedpointNode::OnRedPointChange(ERedPointItem item) {
    if (HasSubscribe(item)) Refresh();
}

bool RedpointNode::HasSubscribe(ERedPointItem item) const {
    return std::find(Subscribe.begin(), Subscribe.end(), item) != Subscribe.end();
}

int RedpointNode::TotalCount() const {
    int sum = 0;
    for (ERedPointItem item : Subscribe) sum += RedPointNotify::GetCount(item);
    return sum;
}

void RedpointNode::Refresh() {
    int sum = TotalCount();
    // A sum of 0 or below also gives "!", but the group is hidden then.
    std::string label = sum > 1 ? std::to_string(sum) : "!";
    if (eng::Text* t = CountText.Get()) t->SetText(label);
    if (eng::Text* t = CountTextPro.Get()) t->SetText(label);
    if (eng::Node* group = RedpointGroup.Get()) {
        bool show = sum > 0;
        if (group->ActiveSelf() != show) group->SetActive(show);
    }
}

void RedpointNode::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

}  // namespace Vorn
