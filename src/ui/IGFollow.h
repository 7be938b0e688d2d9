#pragma once

namespace eng {
class RectTransform;
}

// Something that offers a rectangle for GFollow to follow.
class IGFollow {
public:
    virtual ~IGFollow() = default;
    virtual eng::RectTransform* GetFollow() = 0;
};
