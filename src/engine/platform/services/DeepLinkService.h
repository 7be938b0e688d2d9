#pragma once
#include <string>

#include "engine/core/Event.h"

namespace eng {

// Deep links: the link that launched the app (empty for none), and an event for every link that arrives
// while the app runs. Main thread only.
class DeepLinkService {
public:
    virtual ~DeepLinkService() = default;
    virtual std::string LaunchLink() const = 0;
    virtual Event<const std::string&>& DeepLinkActivated() = 0;
};

}  // namespace eng
