#pragma once
// Reading a small file that comes from outside the game (settings, designer data) without letting
// it hang or swamp the game: only regular files are read (a FIFO or a device is refused without
// waiting on it), and only up to a size limit.
#include <cstddef>
#include <string>

namespace engine {

enum class TextFileResult {
  Read,        // the whole file is in the text
  Missing,     // no file at the path
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // longer than the limit
  Failed,      // it exists but can't be read (permissions, I/O error)
};

// Reads the whole file into text when it is a regular file of at most maxBytes; otherwise text is
// left empty and reason says why in a few words ("not a regular file", "larger than 65536 bytes").
TextFileResult ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& reason);

}  // namespace engine
