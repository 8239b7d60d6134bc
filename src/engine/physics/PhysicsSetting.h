#pragma once
// A setting of a collider or joint (a size, a friction, an anchor, the connected body...). It reads
// as its value; writing it, by code or by a template, tells physics that settings changed, so that
// colliders and joints are compared with what Box2D was given only after a change, not at every
// step. Members of a value are read through value(): `box->size.value().y`.

#include <cstdint>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace wf {

class PhysicsSettingEdits {
public:
    // Rises with every write of any setting.
    static uint64_t Count() { return count_; }

protected:
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

template <class T>
class PhysicsSetting : private PhysicsSettingEdits {
public:
    using WrappedValue = T;
    PhysicsSetting() = default;
    PhysicsSetting(const T& value) : value_(value) {}  // NOLINT: reads and writes as a T
    PhysicsSetting(const PhysicsSetting&) = default;
    PhysicsSetting& operator=(const PhysicsSetting& other) { return *this = other.value_; }
    PhysicsSetting& operator=(const T& value) {
        value_ = value;
        Note();
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT
    const T& value() const { return value_; }

    friend bool operator==(const PhysicsSetting& a, const T& b) { return a.value_ == b; }
    // Arithmetic reads the value (the value's own operators do not see through the setting).
    template <class O>
    friend auto operator+(const PhysicsSetting& a, const O& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <class O>
    friend auto operator*(const PhysicsSetting& a, const O& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }

private:
    T value_{};
};

// The connected body of a joint: a handle whose changes are noted as well.
template <class U>
class PhysicsSetting<Handle<U>> : private PhysicsSettingEdits {
public:
    PhysicsSetting() = default;
    PhysicsSetting(const PhysicsSetting&) = default;
    PhysicsSetting& operator=(const PhysicsSetting& other) {
        Reset(other.Get());
        return *this;
    }
    PhysicsSetting& operator=(U* target) {
        Reset(target);
        return *this;
    }
    void Reset(U* target = nullptr) {
        handle_.Reset(target);
        Note();
    }
    U* Get() const { return handle_.Get(); }
    bool operator==(const U* p) const { return Get() == p; }

private:
    friend struct FieldCodec<PhysicsSetting<Handle<U>>>;
    Handle<U> handle_;
};

template <class T>
struct FieldCodec<PhysicsSetting<T>> {
    static bool Read(const nlohmann::json& j, PhysicsSetting<T>& out, FieldContext& ctx) {
        T value = out.value();
        if (!FieldCodec<T>::Read(j, value, ctx)) return false;
        out = value;
        return true;
    }
};

// Read as a plain handle; the reference resolves while the tree is built, before its joints
// work, so the write needs no noting then.
template <class U>
struct FieldCodec<PhysicsSetting<Handle<U>>> {
    static bool Read(const nlohmann::json& j, PhysicsSetting<Handle<U>>& out, FieldContext& ctx) {
        out.Reset();
        return FieldCodec<Handle<U>>::Read(j, out.handle_, ctx);
    }
};

}  // namespace wf
