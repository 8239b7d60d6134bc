#pragma once
// Base of everything that lives in a scene (objects and their components): an id and a life token
// that weak handles watch, so a destroyed object reads as absent.

#include <cstdint>
#include <memory>

#include "engine/core/ObjectPool.h"

namespace wf {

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
        life_.reset();
    }

private:
    template <class T>
    friend class Handle;
    // The token handles watch, made when the first handle is (most objects never get one).
    const std::shared_ptr<char>& Life() const {
        if (!life_ && alive_) life_ = std::make_shared<char>(1);
        return life_;
    }
    uint64_t id_;
    bool alive_ = true;
    mutable std::shared_ptr<char> life_;
};

// A weak reference to a scene object or component: reads as nullptr once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT
    Handle(T* target) { Reset(target); }  // NOLINT: handles are made from pointers everywhere

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target)
            life_ = static_cast<const Object*>(target)->Life();
        else
            life_.reset();
    }
    // The target, or nullptr when none or destroyed. Valid until the end of the frame.
    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace wf
