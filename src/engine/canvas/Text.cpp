/*
 * Measures text, picks its font size and draws it as one textured quad. Populate asks
 * CurrentTexture for the picture, which builds a TextStyle from the fields and the rectangle and
 * calls the shaper only when the text, style or font version differs from last time. Best fit
 * keeps a separate cache, because it may measure several sizes before one is chosen.
 */
#include "engine/canvas/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/DrawContext.h"
#include "engine/canvas/FontSet.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"

namespace eng {

// Called by the setters of values that can change the measured size. Alignment and outline colour
// skip it, and the style comparison in CurrentTexture still notices them.
void Text::Changed() { SetLayoutDirty(); }

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle s) {
    if (fontStyle_ == s) return;
    fontStyle_ = s;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (horizontalOverflow_ == m) return;
    horizontalOverflow_ = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (verticalOverflow_ == m) return;
    verticalOverflow_ = m;
    Changed();
}

void Text::SetLineSpacing(float s) {
    if (lineSpacing_ == s) return;
    lineSpacing_ = s;
    Changed();
}

void Text::SetRichText(bool on) {
    if (richText_ == on) return;
    richText_ = on;
    Changed();
}

void Text::SetOutlineWidth(int w) {
    if (outlineWidth_ == w) return;
    outlineWidth_ = w < 0 ? 0 : w;
    Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
    if (bestFit_ == on) return;
    bestFit_ = on;
    Changed();
}

void Text::SetResizeTextMinSize(int s) {
    bestFitMin_ = s;
    Changed();
}

void Text::SetResizeTextMaxSize(int s) {
    bestFitMax_ = s;
    Changed();
}

TextStyle Text::StyleFor(int fontSize, float wrapWidth, float maxHeight) const {
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = fontStyle_ == FontStyle::Bold;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.wrapWidth = wrapWidth;
    s.maxHeight = maxHeight;
    s.alignX = HorizontalAlignment(alignment_);
    // Alpha is fixed at 1 so that a fade leaves the style equal and the stored picture stays
    // valid. Populate puts the real alpha on the vertices.
    s.color = {color_.r, color_.g, color_.b, 1};
    s.outlineColor = outlineColor_;
    s.outlineWidth = outlineWidth_;
    return s;
}

int Text::ResolvedFontSize() const {
    if (!bestFit_) return fontSize_;
    auto* rt = GetRectTransform();
    if (!rt) return fontSize_;
    Rect r = rt->GetRect();
    const std::string& t = GetText();
    int lo = std::min(bestFitMin_, bestFitMax_), hi = std::max(bestFitMin_, bestFitMax_);
    float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? r.width : 0;
    FitKey key{r.width, r.height, wrap, lineSpacing_, lo, hi, outlineWidth_, fontStyle_, richText_, FontSet::Version()};
    if (key == fitKey_ && t == fitText_) return fitSize_;
    auto fits = [&](int size) {
        TextMetrics m = TextShaper::Measure(t, StyleFor(size, wrap, 0));
        // Half a unit of slack accepts a text that exceeds the rectangle by a rounding difference.
        return m.width <= r.width + 0.5f && m.height <= r.height + 0.5f;
    };
    // Binary search in which lo is a size known to fit. If even the smallest size does not fit, it
    // is returned anyway and the text overflows.
    if (fits(lo)) {
        while (lo < hi) {
            // Rounding up makes the loop end: with 10 and 11 left, mid is 11, while rounding down
            // would give 10 and never advance. For 10..40 the first try is 25, then 33 if it fits
            // or 17 if not.
            int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    fitKey_ = key;
    fitText_ = t;
    fitSize_ = lo;
    return lo;
}

// Both preferred sizes use fontSize_ rather than the best-fit size, which itself depends on the
// rectangle.
float Text::PreferredWidth() const { return TextShaper::Measure(GetText(), StyleFor(fontSize_, 0, 0)).width; }

float Text::PreferredHeight() const {
    auto* rt = GetRectTransform();
    float wrap = rt && horizontalOverflow_ == HorizontalWrapMode::Wrap ? rt->GetRect().width : 0;
    return TextShaper::Measure(GetText(), StyleFor(fontSize_, wrap, 0)).height;
}

std::shared_ptr<Texture> Text::CurrentTexture() const {
    auto* rt = GetRectTransform();
    const std::string& t = GetText();
    if (!rt || t.empty()) {
        // Letting go of the picture here keeps an emptied text from holding its old texture.
        lastTexture_.reset();
        lastText_.clear();
        return nullptr;
    }
    Rect r = rt->GetRect();
    float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? r.width : 0;
    float maxH = verticalOverflow_ == VerticalWrapMode::Truncate ? r.height : 0;
    TextStyle style = StyleFor(ResolvedFontSize(), wrap, maxH);
    const std::uint64_t fontVersion = FontSet::Version();
    if (lastTexture_ && t == lastText_ && style == lastStyle_ && fontVersion == lastFontVersion_) return lastTexture_;
    lastTexture_ = TextShaper::Render(t, style, lastTexture_);
    lastText_ = t;
    lastStyle_ = style;
    lastFontVersion_ = fontVersion;
    return lastTexture_;
}

void Text::Populate(DrawContext& ctx) {
    Color c = DrawColor(ctx.Alpha());
    // Leaving before CurrentTexture spares a fully faded text the shaping work.
    if (c.a <= 0) return;
    auto tex = CurrentTexture();
    if (!tex) return;
    // The rectangle needs no null test, since CurrentTexture returns a texture only when there is
    // one.
    Rect r = GetRectTransform()->GetRect();
    // The picture has this margin on each side. With a 100 wide rectangle at 0, a 44 wide picture,
    // an outline of 2 and an alignment factor of 0.5, x is 30 - 2 = 28, so the glyphs start at 30.
    float pad = static_cast<float>(outlineWidth_);
    float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    // Align the glyph block (without the outline margin) in the rectangle; whole units keep it crisp.
    float x = std::round(r.x + (r.width - (w - 2 * pad)) * HorizontalAlignment(alignment_) - pad);
    float top = std::round(r.yMax() - (r.height - (h - 2 * pad)) * VerticalAlignmentFromTop(alignment_) + pad);
    Vec2 corners[4] = {{x, top - h}, {x, top}, {x + w, top}, {x + w, top - h}};
    // Row 0 of the picture is its top, so the bottom corners take v = 1.
    Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // The colour is in the picture; the vertex carries the tint and the alpha.
    Color vc{tint_.r, tint_.g, tint_.b, c.a};
    ctx.AddQuad(tex, corners, uv, vc, material);
}

void Text::OpenFacesAheadFor(Node& root) {
    std::vector<TextStyle> styles;
    for (Text* t : root.GetComponentsInChildren<Text>(true)) {
        // No width or height limit is set, so the rectangles need not be laid out yet.
        styles.push_back(t->StyleFor(t->fontSize_, 0, 0));
        // Best fit tries its range's ends first.
        if (t->bestFit_)
            for (int size : {t->bestFitMin_, t->bestFitMax_}) styles.push_back(t->StyleFor(size, 0, 0));
    }
    TextShaper::OpenFacesAhead(styles);
}

}  // namespace eng
