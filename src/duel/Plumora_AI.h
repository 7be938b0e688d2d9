#pragma once
#include <memory>
#include <string>

#include "duel/DuelBoxFrame.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/Plumora.h"

class IDuelOwner;
class IPMServerMethodsInterface;

// A piece of the computer opponent's box. Numbered 1, 2, 3 ... by its duel in the order pieces are set up
// (a dropped piece and each merge result take a new number). Its merge products, removals and merges go to the
// opponent side through the local box object, exactly as a person's box would report them, and a merge
// into the top level ends the duel as the player's loss. Positions and velocities are reported in the
// duel's wire frame (the bot's box has the own box's size and local frame). Main thread only.
class Plumora_AI : public Plumora {
    ENG_COMPONENT(Plumora_AI)
public:
    Plumora_AI() = default;
    Plumora_AI(const Plumora_AI& other) : Plumora(other), owner(other.owner), frame(other.frame) {}

    eng::Handle<eng::Rigidbody2D> body;
    int id = 0;
    // The duel this piece plays in and the wire frame of its box; handed to the template by the computer
    // opponent's box.
    IDuelOwner* owner = nullptr;
    std::shared_ptr<const DuelBoxFrame> frame;

    eng::Vec2 GetSpeed() const;
    std::string IdStr() const { return std::to_string(id); }
    // Position and velocity in the wire frame.
    eng::Vec2 NetLocal() const;
    eng::Vec2 NetVelocity() const;

    void SetPlumora(int level, bool isNew) override;
    void OnRecycle(bool isMerge) override { Plumora::OnRecycle(isMerge); }
    void OnBeforeMerge(Plumora* otherPm) override;
    void OnMerge(Plumora* otherPm) override { Plumora::OnMerge(otherPm); }
    void OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData) override;
    bool IsPlayersPiece() const override { return false; }

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;

private:
    IPMServerMethodsInterface* LocalBox() const;
    // The absorbed piece's number, taken at contact: by the end of the merge its object may serve again.
    int mergedOtherId_ = 0;
};
