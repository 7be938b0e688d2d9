#pragma once
#include <vector>

namespace eng {
class Node;
}
class Plumora;
class ICloudDroper;

// A piece creator: owns the pool of one box's pieces (the dropper in practice). Pieces call only
// GetANewPM (for a merge result) and the one-argument RecyclePM on the creator that handed them out.
class IPlumoraCreater {
public:
    virtual ~IPlumoraCreater() = default;

    // A ready piece from the pool, under `parent`.
    virtual Plumora* GetANewPM(eng::Node* parent) = 0;
    // The live pieces taken from the pool, and those of them in the box.
    virtual std::vector<Plumora*> GetAllPMs() = 0;
    virtual std::vector<Plumora*> GetAllPMs_InContainer() = 0;
    // Loads a special item in place of the waiting piece, removes it again, or tells the loaded one.
    virtual void Reload(ICloudDroper* customDroper) = 0;
    virtual void UnloadCustom(ICloudDroper* customDroper) = 0;
    virtual ICloudDroper* GetCustomLoaded() = 0;
    virtual void RecyclePM(Plumora* pm, bool isMerge) = 0;
    // The waiting piece, or null.
    virtual Plumora* GetNowPM() = 0;
    virtual void RecyclePM(Plumora* pm) = 0;
};
