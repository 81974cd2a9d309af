/*
 * Gives a test a file path in a folder of its own, emptied before use and removed with the object.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace testing_support {

// A file path in a fresh folder of the system's temporary directory, removed afterwards.
class TempFile {
 public:
  explicit TempFile(const std::string& name) {
    // Needs a running test, as its name and the process id make up the folder's name. A second
    // TempFile in the same test would therefore empty the first one's folder.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("mb-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / name).string();
  }
  ~TempFile() { std::filesystem::remove_all(folder_); }
  const std::string& path() const { return path_; }
  std::string folder() const { return folder_.string(); }

  // A file that doesn't exist yet gives no lines, the same as an empty one.
  std::vector<std::string> Lines() const {
    std::ifstream file(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  void Write(const std::string& text) const { std::ofstream(path_) << text; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace testing_support
