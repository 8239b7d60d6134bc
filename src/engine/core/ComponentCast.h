#pragma once
// dynamic_cast for components, remembered per dynamic type: the first component of each concrete
// type asks dynamic_cast whether it is a T (and where the T part sits); later ones of the same type
// are answered from a small table. Lookups by type (GetComponent<T>) run in every frame and over
// whole maps, where dynamic_cast itself was the bulk of the cost.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace wf {

template <class T, class From>
T* ComponentCast(From* p) {
    if (!p) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool match = false;
    };
    // Scene objects live on the main thread, and so does this table. A type is looked for in
    // four neighbouring slots, so that types whose slots clash do not keep pushing each other out.
    constexpr std::size_t kSlots = 128, kProbes = 4;
    static Entry cache[kSlots];
    const std::type_info* type = &typeid(*p);
    const std::size_t home = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57;
    Entry* e = nullptr;
    for (std::size_t k = 0; k < kProbes; ++k) {
        Entry& slot = cache[(home + k) % kSlots];
        if (slot.type == type) {
            if (!slot.match) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(p)) +
                                        slot.offset);
        }
        if (!e && !slot.type) e = &slot;
    }
    if (!e) e = &cache[home];
    T* t = dynamic_cast<T*>(p);
    e->type = type;
    e->match = t != nullptr;
    e->offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : 0;
    return t;
}

}  // namespace wf
