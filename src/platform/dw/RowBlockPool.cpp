#include "platform/dw/RowBlockPool.h"

#include <new>

namespace platform {

namespace {

constexpr std::size_t chunkBytes = 64 * 1024;
// Larger blocks would leave too much of a chunk unused.
constexpr std::size_t largestShared = chunkBytes / 16;

constexpr std::size_t roundUp8(std::size_t n) {
    return (n + 7) & ~std::size_t(7);
}

}  // namespace

// The blocks carved out of it and not given back yet, plus one while the pool carves from it.
struct RowBlockPool::Chunk {
    std::size_t users = 1;

    char* data() { return reinterpret_cast<char*>(this + 1); }
};

RowBlockPool::~RowBlockPool() {
    if (current_)
        release(current_);
}

void* RowBlockPool::allocate(std::size_t bytes, Chunk*& chunk) {
    bytes = roundUp8(bytes);
    if (bytes > largestShared) {
        chunk = nullptr;
        return nullptr;
    }
    if (!current_ || used_ + bytes > chunkBytes - sizeof(Chunk)) {
        if (current_)
            release(current_);
        current_ = new (::operator new(chunkBytes)) Chunk;
        used_ = 0;
    }
    void* block = current_->data() + used_;
    used_ += bytes;
    ++current_->users;
    chunk = current_;
    return block;
}

void RowBlockPool::release(Chunk* chunk) {
    if (--chunk->users == 0)
        ::operator delete(chunk);
}

}  // namespace platform
