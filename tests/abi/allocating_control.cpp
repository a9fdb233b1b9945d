// A library that does allocate: the allocation check must reject it, or the
// check would pass whatever the library imports.
#include <cstdlib>

void *AllocateBytes(std::size_t n) { return std::malloc(n); }
int *AllocateInt() { return new int(0); }
