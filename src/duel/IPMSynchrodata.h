#pragma once
#include <map>
#include <string>

#include "duel/PMLocal.h"

// Provider of the own snapshot: fills the map with the own pieces and running gadgets, keyed by id text.
class IPMSynchrodata {
public:
    virtual ~IPMSynchrodata() = default;
    virtual void SyncPlumoraData(std::map<std::string, PMLocal>& map) = 0;
};
