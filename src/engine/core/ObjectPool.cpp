#include "engine/core/ObjectPool.h"

#include <new>
#include <vector>

namespace wf {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;            // bigger blocks come from the general heap
constexpr std::size_t kChunk = 64 * 1024;         // carved into blocks of one size
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* carve = nullptr;  // the rest of the newest chunk
    char* carveEnd = nullptr;
};

struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> chunks;  // kept for the whole run: blocks are reused, never returned
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // never destroyed: objects may be freed during exit
    return *pool;
}
}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = (size - 1) / kGrain;
    SizeClass& c = ThePool().classes[index];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    const std::size_t blockSize = (index + 1) * kGrain;
    if (!c.carve || static_cast<std::size_t>(c.carveEnd - c.carve) < blockSize) {
        char* chunk = static_cast<char*>(::operator new(kChunk));
        ThePool().chunks.push_back(chunk);
        c.carve = chunk;
        c.carveEnd = chunk + kChunk;
    }
    void* block = c.carve;
    c.carve += blockSize;
    return block;
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& c = ThePool().classes[(size - 1) / kGrain];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
}

}  // namespace wf
