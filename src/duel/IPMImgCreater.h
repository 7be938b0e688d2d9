#pragma once
#include <map>
#include <string>

#include "engine/core/Handle.h"

class PlumoraImage;

// Owner of the mirrored pieces: the gadget replays reach the shown pieces and remove them through it.
class IPMImgCreater {
public:
    virtual ~IPMImgCreater() = default;
    virtual std::map<std::string, eng::Handle<PlumoraImage>>& GetPMImgs() = 0;
    virtual void Recycle(PlumoraImage* image) = 0;
    virtual void Recycle(const std::string& id) = 0;
};
