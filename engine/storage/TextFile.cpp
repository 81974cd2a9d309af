/*
 * Opens a path once and does every check and read through that one descriptor, so the file that
 * was examined is the file that is read, even if the path is replaced meanwhile. Type and size are
 * checked before the first read. Bytes gather in a local buffer and reach the caller only after
 * the end of the file, so a failure halfway hands over no partial text.
 */
#include "engine/storage/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

TextFileResult ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& reason) {
  text.clear();
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    reason = std::strerror(errno);
    return errno == ENOENT ? TextFileResult::Missing : TextFileResult::Failed;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    reason = std::strerror(errno);
    return TextFileResult::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return TextFileResult::NotRegular;
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    reason = tooLarge;
    return TextFileResult::TooLarge;
  }
  // The file may grow while it is read: never take more than the limit.
  std::string content;
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof(buffer));
    if (got < 0) {
      // A signal interrupted the read before any byte came; nothing is lost by trying again.
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return TextFileResult::Failed;
    }
    if (got == 0) break;
    // With a limit of 65536, four full reads of 16384 just fit; one more byte fails.
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      reason = tooLarge;
      return TextFileResult::TooLarge;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  text = std::move(content);
  return TextFileResult::Read;
}

}  // namespace engine
