#include "tests/support/TestSupport.hpp"

namespace testing_support {

// Under node there is one process, no fork and no sockets of our own.
bool ProcessesAndSocketsAvailable() { return false; }


bool SpecialFilesAvailable() { return false; }

bool MountTmpfs(const std::string&, const char*) { return false; }
bool RemountReadOnly(const std::string&) { return false; }
void Unmount(const std::string&) {}

}  // namespace testing_support
