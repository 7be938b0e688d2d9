#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ui/UISpriteLoaderState.h"

// A slot that shows a sprite fitted to a size-limit box (inside it or covering it), with an optional
// count label ("X5").
class UISpriteLoader : public eng::Component {
    ENG_COMPONENT(UISpriteLoader)
public:
    UISpriteLoader() = default;
    UISpriteLoader(const UISpriteLoader& other) = default;

    General::UISpriteLoaderState spriteLoaderState = General::UISpriteLoaderState::Min;
    eng::Handle<eng::Text> txt_NumShow;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::RectTransform> trans_ImgSizeLimit;  // defaults to the own rectangle

    eng::RectTransform* rectTransform();

    // Without a count the label, when there is one, keeps its text.
    void SetSprite(std::shared_ptr<eng::Sprite> sprite, std::optional<std::string> count = std::nullopt,
                   int fontSize = 0);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_NumShow, s.image, s.trans_ImgSizeLimit, s.rect_);
    }

private:
    eng::Handle<eng::RectTransform> rect_;
};
