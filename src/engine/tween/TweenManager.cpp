#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenCore.h"

namespace eng {

TweenManager::TweenManager(Scene& scene) : scene_(scene) {
    tweens_.reserve(kSpareCores);
    dead_.reserve(kSpareCores);
    spare_.reserve(kSpareLimit);
    for (std::size_t i = 0; i < kSpareCores; ++i) {
        auto core = std::make_shared<detail::TweenCore>();
        core->entries.reserve(detail::TweenCore::kKeptEntries);
        spare_.push_back(std::move(core));
    }
}

TweenManager::~TweenManager() { DropAll(); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::OnTweens() {
    double dt = scene_.deltaTime, realDt = scene_.unscaledDeltaTime;
    // Index loop over the tweens that existed when the phase began: callbacks may add more.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];
        if (t->parent || t->killed) continue;
        t->Step(t->realTime ? realDt : dt);
    }
    Compact();
}

void TweenManager::Compact() {
    // Kept storage: a frame where tweens end allocates nothing for the list of the dead.
    std::vector<std::shared_ptr<detail::TweenCore>> dead = std::move(dead_);
    dead.clear();
    std::erase_if(tweens_, [&](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->parent) return true;  // now owned by its sequence
        if (!t->killed) return false;
        dead.push_back(t);
        return true;
    });
    // Outside the list: a released closure's destructor may call back into the manager.
    for (auto& t : dead) t->Release();
    // A core no handle refers to any more is kept for the next tween; one still held stays dead for its holder.
    for (auto& t : dead)
        if (t.use_count() == 1 && !t->parent && spare_.size() < kSpareLimit) {
            t->ResetForReuse();
            spare_.push_back(std::move(t));
        }
    dead.clear();
    if (dead.capacity() > dead_.capacity()) dead_ = std::move(dead);
}

std::shared_ptr<detail::TweenCore> TweenManager::NewCore() {
    if (spare_.empty()) return std::make_shared<detail::TweenCore>();
    auto core = std::move(spare_.back());
    spare_.pop_back();
    return core;
}

void TweenManager::DropAll() {
    spare_.clear();
    auto all = std::move(tweens_);
    tweens_.clear();
    for (auto& t : all)
        if (!t->parent) t->MarkKilled();
    for (auto& t : all)
        if (!t->parent) t->Release();
}

void TweenManager::OnSceneTeardown() { DropAll(); }

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    std::size_t n = tweens_.size();  // tweens started by the kills' callbacks are not touched
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->parent || t->killed || !t->TreeHasTarget(target)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<detail::TweenCore>& t) {
        return !t->parent && !t->killed && t->playing && !t->complete && t->TreeHasTarget(target);
    });
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->parent || t->killed) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->parent && !t->killed; }));
}

}  // namespace eng
