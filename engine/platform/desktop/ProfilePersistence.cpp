#include "engine/platform/Profile.hpp"

namespace engine {

// Files written on the desktop are durable once written (the store syncs its own).
void PersistProfile() {}

}  // namespace engine
