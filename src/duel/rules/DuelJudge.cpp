/*
 * Follows the other side's box from its reports and rules on how a duel ended. Each spawn,
 * removal, gadget use and merge notice is checked against the records of earlier ones and either
 * updates them or returns a reason for refusal. A merge is expected as a removal, then the spawn
 * of the product, then the notice that settles both. Claim and Verdict use what was gathered, such
 * as whether a top piece was made, to accept or refuse an end.
 */
#include "duel/rules/DuelJudge.h"

#include <algorithm>

#include "engine/core/Format.h"

// Replaces the whole judge, so no record of an earlier duel carries over.
void DuelJudge::Begin(DuelRules rules) { *this = DuelJudge(std::move(rules)); }

std::optional<std::string> DuelJudge::OtherSpawn(uint16_t id, int level, bool isNew) {
    if (level < 1 || level > rules_.topLevel) return eng::Format("piece {0} of level {1}: no such level", id, level);
    // Removals do not clear seen_, so an id stays used after its piece has left the box.
    if (seen_.contains(id)) return eng::Format("piece id {0} spawned twice", id);
    if (live_.size() >= kMaxLivePieces) return eng::Format("more than {0} pieces in one box", kMaxLivePieces);
    if (isNew) {
        if (!rules_.CanDrop(level))
            return eng::Format("piece {0} dropped at level {1}: the dropper gives 1 to {2}", id, level,
                               rules_.maxDropLevel);
    } else {
        // A level 4 product needs a removed level 3 piece not yet matched by a product, plus
        // another level 3 piece still live. With one removal, the first product raises
        // produced_[3] to 1 and a second fails 1 > 1, leaving only a rainbow touch to justify it.
        const int parts = level - 1;
        // The kept piece of the merge is still in the box, at the level of the removed one.
        auto partner = std::find_if(live_.begin(), live_.end(), [parts](const auto& p) { return p.second == parts; });
        const auto waiting = std::count_if(removed_.begin(), removed_.end(),
                                           [parts](const auto& r) { return r.second == parts; });
        if (waiting > produced_[parts] && partner != live_.end()) {
            ++produced_[parts];
        } else if (auto touched = rainbowTouched_.find(parts);
                   touched != rainbowTouched_.end() && touched->second > 0) {
            // Each touch pays for one product: a touched level 5 piece allows a single level 6
            // spawn without a removal.
            --touched->second;
        } else {
            return eng::Format("piece {0} of level {1} that no merge made", id, level);
        }
        // Set only for merged pieces; Claim and Verdict later take it as proof of a top-piece win.
        if (rules_.IsTopLevel(level)) otherTopMade_ = true;
    }
    seen_.insert(id);
    live_[id] = level;
    return std::nullopt;
}

std::optional<std::string> DuelJudge::OtherRemoval(uint16_t id) {
    auto it = live_.find(id);
    if (it == live_.end()) return eng::Format("removal of piece {0}, which is not in the box", id);
    // The level is kept after the piece leaves, since both the product's spawn and the merge
    // notice look it up.
    removed_[id] = it->second;
    live_.erase(it);
    return std::nullopt;
}

std::optional<std::string> DuelJudge::OtherGadget(int gadgetId, uint16_t pieceId, GadgetUseEnum phase) {
    // Removals by the hammer and the sweep are left alone: a piece kept too long only makes the judge
    // more lenient, never stricter with an honest box.
    if (gadgetId != rules_.rainbowGadget || phase != GadgetUseEnum::End || pieceId == 0) return std::nullopt;
    auto it = live_.find(pieceId);
    if (it == live_.end()) return std::nullopt;  // its product will have to stand on its own
    ++rainbowTouched_[it->second];
    live_.erase(it);
    return std::nullopt;
}

DuelJudge::MergeNote DuelJudge::OtherMerge(uint16_t removedId, uint16_t keptId, int reportedBonusSeconds) {
    // Starts from the bonus already granted, so a refused notice leaves it unchanged.
    MergeNote note{.bonusSeconds = otherBonus_, .refused = std::nullopt};
    auto removed = removed_.find(removedId);
    if (removed == removed_.end()) {
        note.refused = eng::Format("merge notice for piece {0}, which no merge of this duel removed", removedId);
        return note;
    }
    const int level = removed->second;
    auto product = produced_.find(level);
    if (product == produced_.end() || product->second <= 0) {
        note.refused = eng::Format("merge notice for piece {0} before its product came", removedId);
        return note;
    }
    auto kept = live_.find(keptId);
    if (kept == live_.end() || kept->second != level) {
        note.refused =
            eng::Format("merge notice keeps piece {0}, which is no level-{1} piece in the box", keptId, level);
        return note;
    }
    // All checks are done before the first change. Dropping one removal and one product together
    // keeps the balance OtherSpawn compares: 2 and 1 become 1 and 0.
    removed_.erase(removed);
    --product->second;
    live_.erase(kept);
    allowedBonus_ += std::max(0, rules_.BonusSeconds(level + 1));
    // The report is a running total, not an increment. If 5 s were allowed and this merge adds 3,
    // a report of 10 is cut to 8 and one of -1 becomes 0.
    otherBonus_ = std::clamp(reportedBonusSeconds, 0, allowedBonus_);
    note.bonusSeconds = otherBonus_;
    return note;
}

Ruling DuelJudge::Claim(bool fromSelf, bool masterWins, GameWinType why, int ownRemainingMs) {
    if (judged_) return Ruling::Ignore("already judged");
    // Set before the reason is examined, so the first claim uses up the ruling even when it is
    // refused.
    judged_ = true;
    // The master's own box, and a concession of the other side, need no proof.
    if (fromSelf || masterWins) return Ruling::Accept(masterWins, why);
    switch (why) {
        case GameWinType::MergePlumora:
            if (otherTopMade_) return Ruling::Accept(false, why);
            return Ruling::Refuse("a top-piece win claimed, but no top piece was made in that box");
        case GameWinType::TimeOut:
            // A small remainder still passes, as the two sides' clocks need not agree exactly.
            if (ownRemainingMs <= kClockToleranceMs) return Ruling::Accept(false, why);
            return Ruling::Refuse(eng::Format("the master's time-out claimed with {0} ms left", ownRemainingMs));
        case GameWinType::CrossLine:
            return Ruling::Refuse("the master's line claimed by the other side");
        case GameWinType::Leave:
            return Ruling::Refuse("the master's leave claimed while it plays");
    }
    return Ruling::Refuse("unknown end");
}

Ruling DuelJudge::Verdict(bool masterWins, GameWinType why, int ownRemainingMs) const {
    if (!masterWins) return Ruling::Accept(false, why);
    // The recorded own end must be a loss for the same reason; a recorded time-out does not
    // support a judged line loss.
    const bool ownLoss = ownEnd_ && !ownEnd_->first && ownEnd_->second == why;
    switch (why) {
        case GameWinType::MergePlumora:
            if (otherTopMade_) return Ruling::Accept(true, why);
            return Ruling::Refuse("the master's top piece judged, but none was made in its box");
        case GameWinType::CrossLine:
            if (ownLoss) return Ruling::Accept(true, why);
            return Ruling::Refuse("a loss over the line judged, but the own box never touched it");
        case GameWinType::TimeOut:
            if (ownLoss || ownRemainingMs <= kClockToleranceMs) return Ruling::Accept(true, why);
            return Ruling::Refuse(eng::Format("a time-out judged with {0} ms left on the own clock", ownRemainingMs));
        case GameWinType::Leave:
            return Ruling::Refuse("a leave judged while this side plays");
    }
    return Ruling::Refuse("unknown end");
}
