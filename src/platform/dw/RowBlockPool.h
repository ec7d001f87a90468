#pragma once

#include <cstddef>

namespace platform {

// Memory for the values of many rows at once, as a retrieve makes them: their blocks are carved
// one after the other out of large chunks instead of each being allocated on its own. A chunk is
// freed when the pool has moved on from it and the last of its blocks is given back. For one
// thread.
class RowBlockPool {
  public:
    struct Chunk;

    RowBlockPool() = default;
    ~RowBlockPool();
    RowBlockPool(const RowBlockPool&) = delete;
    RowBlockPool& operator=(const RowBlockPool&) = delete;

    // `bytes` aligned to eight, and in `chunk` the chunk that holds them; nullptr for a block too
    // large to share a chunk.
    void* allocate(std::size_t bytes, Chunk*& chunk);
    // Gives back one block of `chunk`.
    static void release(Chunk* chunk);

  private:
    Chunk* current_ = nullptr;
    std::size_t used_ = 0;
};

}  // namespace platform
