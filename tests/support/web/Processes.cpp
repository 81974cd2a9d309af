#include "tests/support/TestSupport.hpp"

namespace testing_support {

// Under node there is one process, no fork and no sockets of our own.
bool ProcessesAndSocketsAvailable() { return false; }


bool SpecialFilesAvailable() { return false; }

}  // namespace testing_support
