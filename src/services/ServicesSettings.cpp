/*
 * Holds the one settings object that readers and writers share, built with its defaults on first
 * use.
 */
#include "services/ServicesSettings.h"

ServicesSettings& ServicesSettings::Current() {
    static ServicesSettings settings;
    return settings;
}
