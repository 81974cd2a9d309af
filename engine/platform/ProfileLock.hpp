#pragma once
// One game per profile: a copy of the game holds an exclusive lock on the profile folder's lock
// file for as long as it runs, so that a second copy on the same profile can't overwrite the first
// one's progress (the last writer would win). The lock goes with the process: a killed game
// leaves no stale lock behind.
#include <memory>
#include <string>

namespace engine {

class ProfileLock {
 public:
  // Takes the lock; null when another process holds it (error says which one, by its process id)
  // or it can't be taken. A folder the game may not write can't be saved into either: the lock is
  // then not needed, and an empty lock is returned.
  static std::unique_ptr<ProfileLock> Take(const std::string& profile, std::string& error);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  static constexpr const char* kFileName = "missile-base.lock";

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
