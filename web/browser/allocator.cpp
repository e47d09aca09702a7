// The page's heap, in place of a general allocator: every block is a power of two in size, and
// a freed block waits on the list of its size for the next request of that size. The drill
// allocates short strings of a few sizes again and again, so the heap grows to what its busiest
// handler holds at once and stays there; the code is a fraction of a general allocator's, which
// the page would download for splitting and merging blocks it never needs.
//
// The lists and the heap's end are the state that the C library's malloc and free keep
// nowhere but here.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emscripten/heap.h>

extern "C" unsigned char __heap_base; // where the linker leaves the memory free for the heap

namespace {

// Before each block's contents: its size class, padded so that the contents keep the alignment
// that malloc promises.
constexpr std::size_t header = alignof(std::max_align_t);
constexpr int smallest = 4; // 16 bytes: the header and room for the list's link
constexpr int largest = 30; // under the 2 GB that the memory can grow to

struct Free {
    Free* next;
};

Free* lists[largest + 1];
std::uintptr_t heapEnd;

int sizeClass(std::size_t bytes) {
    int size = smallest;
    while ((std::size_t{1} << size) < bytes + header) {
        ++size;
    }
    return size;
}

int& classOf(void* contents) {
    return *reinterpret_cast<int*>(static_cast<unsigned char*>(contents) - header);
}

std::size_t room(void* contents) {
    return (std::size_t{1} << classOf(contents)) - header;
}

// A new block of 2^size bytes at the heap's end, its contents a multiple of `alignment` (a power
// of two); the memory grows when the block goes past it.
void* fresh(int size, std::size_t alignment) {
    const std::uintptr_t start = heapEnd ? heapEnd : reinterpret_cast<std::uintptr_t>(&__heap_base);
    const std::uintptr_t contents = (start + header + alignment - 1) & ~(alignment - 1);
    const std::uintptr_t end = contents - header + (std::uintptr_t{1} << size);
    if (end > emscripten_get_heap_size() && !emscripten_resize_heap(end)) {
        return nullptr;
    }
    heapEnd = end;
    void* block = reinterpret_cast<void*>(contents);
    classOf(block) = size;
    return block;
}

void* allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes > (std::size_t{1} << largest) - header) {
        return nullptr;
    }
    const int size = sizeClass(bytes);
    // A block on a list is aligned for malloc; one aligned further is always new.
    if (Free* block = lists[size]; block && alignment <= header) {
        lists[size] = block->next;
        return block;
    }
    return fresh(size, alignment < header ? header : alignment);
}

} // namespace

extern "C" {

void* malloc(std::size_t bytes) {
    return allocate(bytes, header);
}

void free(void* contents) {
    if (contents) {
        Free* block = static_cast<Free*>(contents);
        block->next = lists[classOf(contents)];
        lists[classOf(contents)] = block;
    }
}

void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    void* contents = malloc(count * size);
    if (contents) {
        std::memset(contents, 0, count * size);
    }
    return contents;
}

void* realloc(void* contents, std::size_t bytes) {
    if (contents && bytes <= room(contents)) {
        return contents;
    }
    void* moved = malloc(bytes);
    if (moved && contents) {
        std::memcpy(moved, contents, room(contents));
        free(contents);
    }
    return moved;
}

// Only the C++ library's aligned operator new asks for this; the drill allocates nothing so
// aligned.
int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    *out = allocate(bytes, alignment);
    return *out ? 0 : ENOMEM;
}
}
