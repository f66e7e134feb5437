// The program's operator new and delete, on malloc and free, with a record of the largest request.
// A file of its own, so that the replaced operators are never inlined into their callers.
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gLargest{0};

void Record(std::size_t size)
{
    std::size_t largest = gLargest.load();
    while (size > largest && !gLargest.compare_exchange_weak(largest, size)) {
    }
}

}  // namespace

void* operator new(std::size_t size)
{
    Record(size);
    void* memory = size <= orvo::kRefusedAllocation ? std::malloc(size == 0 ? 1 : size) : nullptr;
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace orvo {

void ResetLargestAllocation()
{
    gLargest = 0;
}

std::size_t LargestAllocation()
{
    return gLargest.load();
}

}  // namespace orvo
