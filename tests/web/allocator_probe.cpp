// The page's heap alone (web/browser/allocator.cpp, linked in as the page links it), for
// allocator_test.mjs under Node.js: malloc, free, calloc, realloc and posix_memalign are exported
// as they are, and this says where the heap begins.

#include <emscripten/emscripten.h>

extern "C" unsigned char __heap_base;

extern "C" EMSCRIPTEN_KEEPALIVE void* heapBase() {
    return &__heap_base;
}
