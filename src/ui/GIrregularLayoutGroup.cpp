/*
 * Places the child rectangles one after another and wraps to a new row or column when the next one
 * would cross the padding. Both layout passes run the whole of Calculate, which measures the
 * children, positions them and then resizes the group. The size on one axis decides where lines
 * wrap, and only the other axis is resized, so the second pass wraps at the same limit. Enabling
 * or disabling the group marks it for a rebuild.
 */
#include "ui/GIrregularLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ZelmorDebug.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/scene/CloneFields.h"

namespace {
using RectAxis = eng::RectTransform::Axis;
}

eng::RectTransform* GIrregularLayoutGroup::Own() {
    if (!rectTransform) rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    return rectTransform.Get();
}

void GIrregularLayoutGroup::SetDirty() {
    if (eng::RectTransform* own = Own()) eng::LayoutRebuilder::MarkLayoutForRebuild(own);
}

void GIrregularLayoutGroup::OnEnable() { SetDirty(); }
void GIrregularLayoutGroup::OnDisable() { SetDirty(); }

void GIrregularLayoutGroup::Calculate() {
    eng::RectTransform* own = Own();
    if (!own) return;
    std::vector<eng::RectTransform*> children;
    for (int i = 0; i < GetNode()->ChildCount(); ++i)
        if (auto* r = GetNode()->GetChild(i)->GetComponent<eng::RectTransform>()) children.push_back(r);

    const float W = own->GetWidth(), H = own->GetHeight();
    const float left = static_cast<float>(padding.left), right = static_cast<float>(padding.right);
    const float top = static_cast<float>(padding.top), bottom = static_cast<float>(padding.bottom);
    // Takes the child's top-left corner as distances right and down from the group's corner, and
    // turns it into a centre with y pointing up. A 40 x 20 child at (10, 5) gets the position (30,
    // -15).
    auto place = [](eng::RectTransform* c, float x, float y) {
        c->SetAnchoredPosition({x + c->GetWidth() / 2, -y - c->GetHeight() / 2});
    };

    RectAxis fitAxis = RectAxis::Vertical;
    float fitSize = 0;
    if (createAxis == Axis::Horizontal && sortAxis == Axis::Horizontal) {
        float x = left, y = top, rowHeight = 0;
        for (eng::RectTransform* c : children) {
            float w = c->GetWidth(), h = c->GetHeight();
            // With W 200, side padding 10, spacing 10 and children 80 wide, the first two start at
            // 10 and 100; the third would end at 270, past 190, and wraps.
            if (x + w > W - right) {
                x = left;
                y += rowHeight + spacing;
                rowHeight = 0;
            }
            place(c, x, y);
            // The tallest child of the row sets how far down the next row starts.
            rowHeight = std::max(rowHeight, h);
            x += w + spacing;
        }
        if (!children.empty()) {
            eng::RectTransform* last = children.back();
            // Depth of the last child's lower edge plus the padding: a centre at -65, height 30
            // and bottom 10 give 65 + 15 + 10 = 90.
            fitSize = std::abs(last->GetAnchoredPosition().y) + last->GetHeight() / 2 + bottom;
        }
    } else if (createAxis == Axis::Vertical && sortAxis == Axis::Vertical) {
        // Columns wrap against the height, so the width is the side left free to fit.
        fitAxis = RectAxis::Horizontal;
        float y = top, x = left, columnWidth = 0;
        for (eng::RectTransform* c : children) {
            float w = c->GetWidth(), h = c->GetHeight();
            if (y + h > H - bottom) {
                y = top;
                x += columnWidth + spacing;
                columnWidth = 0;
            }
            place(c, x, y);
            columnWidth = std::max(columnWidth, w);
            y += h + spacing;
        }
        if (!children.empty()) {
            eng::RectTransform* last = children.back();
            fitSize = std::abs(last->GetAnchoredPosition().x) + last->GetWidth() / 2 + right;
        }
    } else if (createAxis == Axis::Vertical && sortAxis == Axis::Horizontal) {
        fitAxis = RectAxis::Horizontal;
        float y = top;
        std::size_t perColumn = 0;
        bool wrapped = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            eng::RectTransform* c = children[i];
            float w = c->GetWidth(), h = c->GetHeight();
            if (y + h > H - bottom) {
                y = top;
                // The first wrap fixes the number of children per column. If child 3 wraps first,
                // it stands beside child 0 and child 4 beside child 1.
                if (!wrapped) {
                    wrapped = true;
                    perColumn = i;
                }
            }
            // The right edge of the child at the same height one column to the left.
            float edge = 0;
            // Still 0 in the first column, which has no neighbour. Once set it is never above i,
            // so the index cannot go below zero.
            if (perColumn > 0) {
                eng::RectTransform* beside = children[i - perColumn];
                edge = beside->GetAnchoredPosition().x + beside->GetWidth() / 2;
            }
            // Spacing and left padding are added in every column. With spacing 10, left 5 and
            // children 40 wide, the first centre is at 35 with its edge at 55, and the second is
            // at 10 + 55 + 20 + 5 = 90.
            float x = spacing + edge + w / 2 + left;
            c->SetAnchoredPosition({x, -y - h / 2});
            y += h + spacing;
            // Widths differ within a column, so the child reaching furthest right decides, not the
            // last one.
            fitSize = std::max(fitSize, std::abs(x) + w / 2 + right);
        }
    } else {
        // Reached by create horizontal with sort vertical; no child is moved.
        ZelmorDebug::LogError("芜湖，暂不支持");
    }
    // Without children fitSize is still 0, so the group collapses on this axis.
    if (isAutoSize) own->SetSizeWithCurrentAnchors(fitAxis, fitSize);
    ZelmorDebug::Log("计算完毕");
}

void GIrregularLayoutGroup::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
