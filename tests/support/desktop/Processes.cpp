/*
 * Backs the tmpfs helpers with Linux mount calls.
 */
#include <sys/mount.h>

#include "tests/support/TestSupport.hpp"

namespace testing_support {

bool ProcessesAndSocketsAvailable() { return true; }


bool SpecialFilesAvailable() { return true; }

bool MountTmpfs(const std::string& path, const char* options) {
  return ::mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0;
}
bool RemountReadOnly(const std::string& path) {
  // MS_REMOUNT changes the existing mount in place, so its files stay.
  return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
// MNT_DETACH unhooks the path at once, even with files still open.
void Unmount(const std::string& path) { ::umount2(path.c_str(), MNT_DETACH); }

}  // namespace testing_support
