#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/IObjInit.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/ERedPointItem.h"

namespace eng {
class Button;
class RectTransform;
class Sprite;
class Text;
}  // namespace eng
namespace Vorn {
class RedpointNode;
}
class GImage_SizeAdaptive;

// A list button with a cover picture, a name and an optional badge that follows one counter.
class SkinLoader_Button : public eng::Component, public IObjInit {
    ENG_COMPONENT(SkinLoader_Button)
public:
    SkinLoader_Button() = default;
    SkinLoader_Button(const SkinLoader_Button& other) : eng::Component(other), defaultSize(other.defaultSize) {}

    eng::Vec2 defaultSize{220, 220};
    eng::Handle<GImage_SizeAdaptive> img_Cover;
    eng::Handle<eng::RectTransform> rect_Cover;
    eng::Handle<eng::Text> txt_Name;
    eng::Handle<eng::Button> btn_Click;
    eng::Handle<Vorn::RedpointNode> redpoint;

    void Init() override;
    // The cover fitted keeping its aspect ratio (at its native size with isSetNativeSize); a tap runs only
    // the latest onClick; a counter other than None shows the badge of that counter alone.
    void SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& title, std::function<void()> onClick,
                 bool isSetNativeSize, Vorn::ERedPointItem item);
    void Refresh() {}

private:
    bool inited_ = false;
};
