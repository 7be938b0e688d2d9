#pragma once
#include <atomic>
#include <mutex>

// Base of the plain process-wide managers. T needs a parameterless constructor (private is fine with
// `friend class Singleton<T>;`). Created on first access under T's lock; never released.
// The instance is published only after OnInit has finished, so another thread never sees a half-built
// manager; OnInit itself may read Instance() again (it gets the object being initialised).
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T* Instance() {
        if (T* t = _instance.load(std::memory_order_acquire)) return t;
        std::lock_guard lock(Lock());
        if (T* t = _instance.load(std::memory_order_relaxed)) return t;
        // Reentry from OnInit on the thread that holds the lock.
        if (_pending) return _pending;
        T* created = new T();
        _pending = created;
        struct Publish {
            T* object;
            ~Publish() {
                // Also when OnInit throws: the constructor returned, so the instance stays.
                _instance.store(object, std::memory_order_release);
                _pending = nullptr;
            }
        } publish{created};
        created->Init();
        return created;
    }

    // The stored instance or null; never creates anything.
    static T* InstanceNotAutoCreate() { return _instance.load(std::memory_order_acquire); }

    // Runs OnInit unless it has run for this object.
    void Init() {
        if (_IsSingletonInit) return;
        _IsSingletonInit = true;
        OnInit();
    }

    bool IsSingletonInit() const { return _IsSingletonInit; }

protected:
    Singleton() = default;
    virtual void OnInit() {}

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m;
        return m;
    }

    bool _IsSingletonInit = false;
    static inline std::atomic<T*> _instance{nullptr};
    static inline T* _pending = nullptr;  // guarded by Lock()
};
