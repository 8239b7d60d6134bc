#pragma once
// Memory for scene objects and components. A level makes and frees them by the hundred; blocks of
// each size are kept on a list for the next one instead of going back to the general heap. Only
// the main thread makes and frees scene objects. Sanitizer builds use the general heap, so that
// every use after free is still caught.

#include <cstddef>

namespace wf {

class ObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace wf
