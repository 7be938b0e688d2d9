#include "play/Skin_PMBase.h"

#include "engine/scene/Node.h"

eng::RectTransform* Skin_PMBase::rectTransform() {
    if (!_rectTransform && GetNode()) _rectTransform = node().GetOrAddComponent<eng::RectTransform>();
    return _rectTransform.Get();
}
