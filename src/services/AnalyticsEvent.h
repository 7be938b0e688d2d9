#pragma once
#include <string>

#include "services/AnalyticsParams.h"

// An event kept until the analytics service has started; it owns a copy of its parameters, common
// parameters included, taken when it was sent.
struct AnalyticsEvent {
    std::string m_eventName;
    AnalyticsParams m_eventDict;
};
