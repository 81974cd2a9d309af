#include "engine/platform/DriverMemory.hpp"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepDriverMemoryForReuse() {
#if defined(__GLIBC__)
  static const bool done = [] {
    // Blocks up to 32 MB come from the heap (not a mapping of their own), and up to 256 MB freed at
    // the heap's top stay there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace engine
