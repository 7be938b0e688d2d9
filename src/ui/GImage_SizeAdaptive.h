#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Fits the image's sprite inside the parent rectangle with its aspect ratio kept, at `scale` of the
// largest fitting size (small sprites grow too, unless isSizeExceeds_SetNativeSize keeps a fitting one).
class GImage_SizeAdaptive : public eng::Component {
    ENG_COMPONENT(GImage_SizeAdaptive)
public:
    float scale = 0.95f;
    bool isSizeExceeds_SetNativeSize = false;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::RectTransform> parent;
    eng::Handle<eng::RectTransform> rectTransform;

    void SetSprite(std::shared_ptr<eng::Sprite> sprite);
    void SizeAdaptive();
    // Fits again when the image has a sprite.
    void Refresh();
    void SetNativeSize();
    eng::Image* GetImage();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.image, s.parent, s.rectTransform);
    }

private:
    eng::RectTransform* Own();
    eng::RectTransform* Parent();
};
