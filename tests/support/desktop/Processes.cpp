#include "tests/support/TestSupport.hpp"

namespace testing_support {

bool ProcessesAndSocketsAvailable() { return true; }

}  // namespace testing_support
