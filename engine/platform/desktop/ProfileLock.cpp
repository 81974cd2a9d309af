/*
 * Implements the profile lock as a POSIX record lock on a file in the profile folder. Take opens
 * the file, tries the lock without waiting, and on a conflict asks the kernel who holds it. The
 * returned object keeps the descriptor open, and closing it gives the lock up.
 */
#include "engine/platform/ProfileLock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

flock WholeFile(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // Zero length means up to the end of the file, however far it grows.
  lock.l_len = 0;
  return lock;
}

}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Take(const std::string& profile, std::string& error) {
  if (::access(profile.c_str(), W_OK) != 0) return std::unique_ptr<ProfileLock>(new ProfileLock(-1));
  const std::string path = profile + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "the profile " + profile + " can't be locked (" + path + ": " + std::strerror(errno) + ")";
    return nullptr;
  }
  // A record lock reports its holder's process id to whoever else asks.
  flock lock = WholeFile(F_WRLCK);
  if (::fcntl(fd, F_SETLK, &lock) != 0) {
    // Saved at once, because the fcntl and close calls below can change errno.
    const int why = errno;
    flock holder = WholeFile(F_WRLCK);
    // F_UNLCK here means the holder let go between the two calls, so there is no process to name.
    const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    ::close(fd);
    if (why == EACCES || why == EAGAIN) {
      error = "another copy of the game is playing on the profile " + profile +
              (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string()) +
              "; close it first, or choose another profile with --profile DIR";
    } else {
      error = "the profile " + profile + " can't be locked (" + std::strerror(why) + ")";
    }
    return nullptr;
  }
  // The holder's number inside too, for a person looking at the folder.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or a shorter number would leave the last digits of an older one behind it.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
