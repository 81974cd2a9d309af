// Linked into every fuzz target: the game's log stays off stderr, unless MB_FUZZ_LOG is set to see
// why an input fails.
#include <cstdlib>

#include "engine/core/Log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(std::getenv("MB_FUZZ_LOG") != nullptr);
  return 0;
}
