#pragma once
#include <functional>
#include <utility>
#include <vector>

// A widget's callback field: callbacks without arguments run in the order added. Runs over a copy, so a
// callback may add or clear callbacks.
class UICallbackList {
public:
    void Add(std::function<void()> fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    // Replaces everything with fn.
    void Set(std::function<void()> fn) {
        fns_.clear();
        Add(std::move(fn));
    }
    void Prepend(std::function<void()> fn) {
        if (fn) fns_.insert(fns_.begin(), std::move(fn));
    }
    void Clear() { fns_.clear(); }
    bool Empty() const { return fns_.empty(); }
    explicit operator bool() const { return !fns_.empty(); }
    std::size_t Count() const { return fns_.size(); }
    void Invoke() const {
        auto copy = fns_;
        for (auto& fn : copy) fn();
    }
    void operator()() const { Invoke(); }

private:
    std::vector<std::function<void()>> fns_;
};
