#include "tests/support/TestSupport.hpp"

namespace testing_support {

bool ProcessesAndSocketsAvailable() { return true; }


bool SpecialFilesAvailable() { return true; }

}  // namespace testing_support
