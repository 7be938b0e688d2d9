#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutInterfaces.h"

namespace eng {

// A sprite (or a plain colour when there is none) drawn into the rectangle: stretched (Simple), nine-sliced
// by the sprite's border (Sliced), or partly filled (Filled: horizontal, vertical or radial 360°).
class Image : public Graphic, public ILayoutElement {
    ENG_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of fillOrigin for each method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;       // Sliced: draw the middle piece
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rectangle
    float pixelsPerUnitMultiplier = 1;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (button sprite states use it).
    const std::shared_ptr<Sprite>& GetOverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    Type GetType() const { return type_; }
    void SetType(Type t);
    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    bool HasBorder() const;

    // Gives the rectangle the sprite's size in canvas units (anchors collapsed to anchorMin).
    void SetNativeSize();

    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Populate(DrawContext& ctx) override;
    // The triangles in local space, as Populate emits them.
    void BuildMesh(std::vector<DrawVertex>& vertices, std::vector<int>& indices, Color color) const;

private:
    float UnitsPerPixel(const Sprite& s) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
};

}  // namespace eng
