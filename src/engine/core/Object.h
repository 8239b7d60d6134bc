#pragma once
// Base of everything that lives in a scene (objects and their components): an id and a life token
// that weak handles watch, so a destroyed object reads as absent.

#include <atomic>
#include <cstdint>

#include "engine/core/ObjectPool.h"

namespace wf {

namespace detail {
// Shared by an object and the handles to it, freed by whichever lets go last. Handles are read on
// the main thread, but copies of them may be made and dropped on any.
struct LifeToken {
    std::atomic<uint32_t> refs{1};
    std::atomic<bool> alive{true};
    void Retain() { refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components are made and freed in numbers: their memory is pooled.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Free(block, size); }

    uint64_t InstanceId() const { return id_; }
    // False once destroyed (the object is then gone for every handle).
    bool Alive() const { return alive_; }

protected:
    // Called just before deletion; afterwards handles read as absent.
    void Kill() {
        alive_ = false;
        EndLife();
    }

private:
    template <class T>
    friend class Handle;
    // The token handles watch, made when the first handle is (most objects never get one).
    detail::LifeToken* Life() const {
        if (!life_ && alive_) life_ = new detail::LifeToken;
        return life_;
    }
    void EndLife() {
        if (!life_) return;
        life_->alive.store(false, std::memory_order_relaxed);
        life_->Release();
        life_ = nullptr;
    }
    uint64_t id_;
    bool alive_ = true;
    mutable detail::LifeToken* life_ = nullptr;
};

// A weak reference to a scene object or component: reads as nullptr once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT
    Handle(T* target) { Reset(target); }  // NOLINT: handles are made from pointers everywhere
    Handle(const Handle& o) : ptr_(o.ptr_), life_(o.life_) {
        if (life_) life_->Retain();
    }
    Handle(Handle&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    Handle& operator=(const Handle& o) {
        if (o.life_) o.life_->Retain();
        Drop();
        ptr_ = o.ptr_;
        life_ = o.life_;
        return *this;
    }
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            Drop();
            ptr_ = o.ptr_;
            life_ = o.life_;
            o.ptr_ = nullptr;
            o.life_ = nullptr;
        }
        return *this;
    }
    ~Handle() { Drop(); }

    void Reset(T* target = nullptr) {
        detail::LifeToken* life = target ? static_cast<const Object*>(target)->Life() : nullptr;
        if (life) life->Retain();
        Drop();
        life_ = life;
        ptr_ = life ? target : nullptr;  // a target already destroyed reads as none
    }
    // The target, or nullptr when none or destroyed. Valid until the end of the frame.
    T* Get() const { return life_ && life_->alive.load(std::memory_order_relaxed) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Drop() {
        if (life_) life_->Release();
    }
    T* ptr_ = nullptr;
    detail::LifeToken* life_ = nullptr;
};

}  // namespace wf
