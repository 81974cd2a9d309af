#include "engine/platform/ProfileLock.hpp"

namespace engine {

// In the browser each tab has its own copy of the file system: the page itself tells a second tab
// that the game already runs in another one.
std::unique_ptr<ProfileLock> ProfileLock::Take(const std::string&, std::string&) {
  return std::unique_ptr<ProfileLock>(new ProfileLock(-1));
}

ProfileLock::~ProfileLock() = default;

}  // namespace engine
