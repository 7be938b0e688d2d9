/*
 * Puts a sprite into an image, scales the image against a limit box and updates the count label.
 * The image and label parts are independent: a missing one is skipped and the other still runs.
 */
#include "ui/UISpriteLoader.h"

#include "app/Utils.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

void UISpriteLoader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

eng::RectTransform* UISpriteLoader::rectTransform() {
    // Looked up on first use and kept in rect_ for later calls.
    if (!rect_) rect_ = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    return rect_.Get();
}

void UISpriteLoader::SetSprite(std::shared_ptr<eng::Sprite> sprite, std::optional<std::string> count, int fontSize) {
    eng::Image* img = image.Get();
    if (img) {
        // Read the size before the move below, which leaves `sprite` empty. A null sprite gives
        // 0x0, which clears the picture but skips the scaling.
        eng::Vec2 native = sprite ? sprite->NativeSize() : eng::Vec2{};
        img->SetSprite(std::move(sprite));
        eng::RectTransform* limit = trans_ImgSizeLimit ? trans_ImgSizeLimit.Get() : rectTransform();
        auto* rect = img->GetNode()->GetComponent<eng::RectTransform>();
        // An empty sprite or box cannot be scaled: the image keeps its size.
        if (rect && limit && native.x > 0 && native.y > 0) {
            eng::Vec2 box = limit->GetSize();
            if (spriteLoaderState == General::UISpriteLoaderState::Min)
                Utils::MinTiled(*rect, native, box);
            else
                Utils::MaxTiled(*rect, native, box);
        }
        // Centres the image on its parent's origin, even when no scaling took place.
        img->GetNode()->SetLocalPosition({0, 0, 0});
    }
    if (eng::Text* label = txt_NumShow.Get()) {
        // fontSize takes effect only together with a count; without one the label keeps its font
        // size too, yet is still switched on below.
        if (count) {
            label->SetText("X" + *count);
            label->SetFontSize(fontSize);
        }
        label->GetNode()->SetActive(true);
    }
}
