/*
 * Sizes an image to its parent rectangle, starting from the sprite's native size. SetSprite and
 * Refresh both end in SizeAdaptive, which does the measuring and the fitting. The image and both
 * rectangles are looked up on first use and kept in handles; if one cannot be found, the size is
 * left alone.
 */
#include "ui/GImage_SizeAdaptive.h"
#include "engine/scene/CloneFields.h"

#include <algorithm>

eng::Image* GImage_SizeAdaptive::GetImage() {
    if (!image) image = eng::Handle<eng::Image>(GetComponent<eng::Image>());
    return image.Get();
}

eng::RectTransform* GImage_SizeAdaptive::Own() {
    if (!rectTransform) rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    return rectTransform.Get();
}

eng::RectTransform* GImage_SizeAdaptive::Parent() {
    if (!parent) {
        eng::Node* p = GetNode() ? GetNode()->GetParent() : nullptr;
        parent = eng::Handle<eng::RectTransform>(p ? p->GetComponent<eng::RectTransform>() : nullptr);
    }
    return parent.Get();
}

void GImage_SizeAdaptive::SetSprite(std::shared_ptr<eng::Sprite> sprite) {
    Parent();
    eng::Image* img = GetImage();
    if (!img) return;
    img->SetSprite(std::move(sprite));
    SizeAdaptive();
}

void GImage_SizeAdaptive::SetNativeSize() {
    if (eng::Image* img = GetImage()) img->SetNativeSize();
}

void GImage_SizeAdaptive::Refresh() {
    eng::Image* img = GetImage();
    if (img && img->GetSprite()) SizeAdaptive();
}

void GImage_SizeAdaptive::SizeAdaptive() {
    eng::Image* img = GetImage();
    eng::RectTransform* own = Own();
    eng::RectTransform* box = Parent();
    if (!img || !own || !box) return;
    // Going back to the native size restores the sprite's own proportions and keeps repeated fits
    // from multiplying scale.
    img->SetNativeSize();
    own->ForceUpdateRectTransforms();
    float w = own->GetWidth(), h = own->GetHeight();
    float W = box->GetWidth(), H = box->GetHeight();
    // A sprite that already fits keeps its native size here, and scale is not applied to it.
    if (isSizeExceeds_SetNativeSize && w <= W && h <= H) return;
    // An empty sprite or a collapsed parent has no fit; the native size stays.
    if (!(w > 0) || !(h > 0) || !(W > 0) || !(H > 0)) return;
    // First grows or shrinks to cover the parent, then s cuts it back to fit inside. A 100 x 50
    // sprite in a 200 x 200 parent gets k = 4, so 400 x 200, then s = 0.5, so 200 x 100; with
    // scale 0.95 it ends at 190 x 95.
    float k = std::max(W / w, H / h);
    float fw = k * w, fh = k * h;
    float s = std::min(fw > W ? W / fw : 1.0f, fh > H ? H / fh : 1.0f);
    own->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, scale * fw * s);
    own->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, scale * fh * s);
}

void GImage_SizeAdaptive::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
