#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/canvas/TextAnchor.h"
#include "engine/canvas/TextShaper.h"

namespace eng {

// A text drawn in its rectangle with the font of the current language (FontSet). The rendered picture is
// cached per text and style; changing only the alpha (a fade) reuses it.
class Text : public Graphic, public ILayoutElement {
    ENG_COMPONENT(Text)
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    // Virtual so that a localising text can compose what it shows.
    virtual const std::string& GetText() const { return text_; }
    virtual void SetText(std::string text);

    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool GetRichText() const { return richText_; }
    void SetRichText(bool on);
    Color GetOutlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c) { outlineColor_ = c; }
    int GetOutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(int w);
    // Best fit: the largest size in [min, max] at which the text fits its rectangle.
    bool GetResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int GetResizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int s);
    int GetResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int s);

    // The size drawn with (best fit applied).
    int ResolvedFontSize() const;

    // Unwrapped width of the current text; height wrapped to the current width.
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The style for a font size and a wrapping width (<= 0: none), colour and outline included.
    TextStyle StyleFor(int fontSize, float wrapWidth, float maxHeight) const;
    // The texture Populate draws (null when nothing is drawn).
    std::shared_ptr<Texture> CurrentTexture() const;

    void Populate(DrawContext& ctx) override;

    // Has the faces of the texts under `root` (inactive ones too) opened ahead (TextShaper::OpenFacesAhead).
    static void OpenFacesAheadFor(Node& root);

private:
    void Changed();

    std::string text_;
    int fontSize_ = 36;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    float lineSpacing_ = 1;
    bool richText_ = true;
    Color outlineColor_ = Color::Black();
    int outlineWidth_ = 0;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    // What the last best fit was worked out for; an unchanged text reuses its size without measuring.
    struct FitKey {
        float width = -1, height = -1, wrap = 0, lineSpacing = 0;
        int lo = 0, hi = 0, outlineWidth = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = false;
        std::uint64_t fontVersion = 0;
        bool operator==(const FitKey&) const = default;
    };
    // The picture last drawn (kept so the cache does not drop a visible text) with what it was drawn from:
    // a text drawn as before skips the shaper's cache key and lookup.
    mutable std::shared_ptr<Texture> lastTexture_;
    mutable std::string lastText_;
    mutable TextStyle lastStyle_;
    mutable std::uint64_t lastFontVersion_ = 0;
    mutable std::string fitText_;
    mutable FitKey fitKey_;
    mutable int fitSize_ = 0;
};

}  // namespace eng
