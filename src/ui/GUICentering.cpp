/*
 * Centres a group by measuring the span of its rectangles and shifting the component's own node.
 * Awake fills in whatever references were left unset, and Centering repeats that call in case it
 * runs first. The measured ends are kept in rectTransform_L and rectTransform_R.
 */
#include "ui/GUICentering.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/scene/CloneFields.h"

void GUICentering::Awake() { FillDefaults(); }

void GUICentering::FillDefaults() {
    if (defaultsFilled_ || !GetNode()) return;
    // Set once a node exists, so later calls neither replace the references nor collect the
    // children again.
    defaultsFilled_ = true;
    if (!rectTransform) rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    if (!parent) {
        eng::Node* p = GetNode()->GetParent();
        parent = eng::Handle<eng::RectTransform>(p ? p->GetComponent<eng::RectTransform>() : nullptr);
    }
    if (childRectTransforms.empty())
        for (eng::RectTransform* r : GetNode()->GetComponentsInChildren<eng::RectTransform>(true))
            childRectTransforms.emplace_back(r);
}

void GUICentering::Centering() {
    FillDefaults();
    std::vector<eng::RectTransform*> list;
    for (auto& h : childRectTransforms)
        if (eng::RectTransform* r = h.Get()) list.push_back(r);
    eng::RectTransform* space = parent.Get();
    if (list.size() < 2 || !space) {
        ZelmorDebug::Log("元素过少，不执行居中");
        return;
    }
    // Widths feed both the sort and the span, so every layout is brought up to date first.
    for (eng::RectTransform* r : list) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    eng::Node* spaceNode = space->GetNode();
    auto key = [spaceNode](eng::RectTransform* r) {
        return spaceNode->InverseTransformPoint(r->GetNode()->GetPosition()).x + r->GetWidth();
    };
    // Rectangles with equal keys keep their list order.
    std::stable_sort(list.begin(), list.end(),
                     [&](eng::RectTransform* a, eng::RectTransform* b) { return key(a) < key(b); });
    eng::RectTransform* L = list.front();
    eng::RectTransform* R = list.back();
    rectTransform_L = eng::Handle<eng::RectTransform>(L);
    rectTransform_R = eng::Handle<eng::RectTransform>(R);

    eng::Vec3 rl = R->GetNode()->GetLocalPosition();
    eng::Vec3 ll = L->GetNode()->GetLocalPosition();
    float rightEnd = spaceNode->TransformPoint({rl.x + R->GetWidth() / 2, rl.y, rl.z}).x;
    float leftEnd = spaceNode->TransformPoint({ll.x - L->GetWidth() / 2, ll.y, ll.z}).x;
    eng::Vec3 pos = GetNode()->GetPosition();
    float middle = (rightEnd - leftEnd) / 2 + leftEnd;
    // The children move with this node, so it shifts by the opposite of their offset. With pos.x
    // 100 and ends at 80 and 160, middle is 120, and the node goes to 80.
    GetNode()->SetPosition({pos.x + (pos.x - middle), pos.y, pos.z});
}

void GUICentering::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
