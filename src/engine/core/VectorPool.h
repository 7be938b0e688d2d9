#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Vectors lent out and taken back, so per-frame work reuses its buffers instead of allocating each time.
// Lends may nest (a handler running inside a walk lends its own); each lease is empty when handed out.
// Main thread only; the pool must outlive its leases.
template <class T>
class VectorPool {
public:
    class Lease {
    public:
        explicit Lease(VectorPool& pool) : pool_(&pool) {
            if (pool.free_.empty()) {
                list_ = std::make_unique<std::vector<T>>();
            } else {
                list_ = std::move(pool.free_.back());
                pool.free_.pop_back();
            }
        }
        ~Lease() {
            if (!list_) return;
            list_->clear();
            pool_->free_.push_back(std::move(list_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() const { return *list_; }
        std::vector<T>* operator->() const { return list_.get(); }

    private:
        VectorPool* pool_;
        std::unique_ptr<std::vector<T>> list_;
    };

    Lease Lend() { return Lease(*this); }

    // A list with room for `room` waits for the next lend, so the first one in play allocates nothing.
    void KeepOneReady(std::size_t room) {
        free_.push_back(std::make_unique<std::vector<T>>());
        free_.back()->reserve(room);
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> free_;
};

}  // namespace eng
