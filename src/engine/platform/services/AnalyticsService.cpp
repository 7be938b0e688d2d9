/*
 * Maps each dependency status to a fixed string equal to its enumerator's name.
 */
#include "engine/platform/services/AnalyticsService.h"

namespace eng {

const char* DependencyStatusName(DependencyStatus status) {
    // There is no default case, so compilers that check enum switches can warn when a new status
    // lacks a name.
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, which is reported like UnavailableOther.
    return "UnavailableOther";
}

}  // namespace eng
