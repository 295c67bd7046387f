// SPDX-License-Identifier: MIT
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>

// glibc's own allocator, which these definitions hand every call on to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *memory, std::size_t size);
}

namespace {

std::atomic<long> g_allocations{0};

} // namespace

extern "C" {

void *malloc(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *memory, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

} // extern "C"

namespace chrovant::bench {

long allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace chrovant::bench
