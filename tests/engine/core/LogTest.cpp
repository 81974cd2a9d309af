/*
 * Checks how log messages are escaped and how the log writes to a file. Messages are read back
 * through a LogCapture or from a file in a temporary folder. Each test turns stderr output off
 * while it logs and on again afterwards, because that switch belongs to the whole log and would
 * carry over into later tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(LogTest, ControlCharactersInAMessageAreWrittenEscaped) {
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"plain 'Laboratory 1'", "plain 'Laboratory 1'"},
      {"Startup\nerror: forged", "Startup\\nerror: forged"},
      {"a\r\tb", "a\\r\\tb"},
      {"bell\a esc\x1b[2J del\x7f", "bell\\x07 esc\\x1b[2J del\\x7f"},
      {"c1 \xc2\x9b"
       "31m and \xc3\xa9",
       "c1 \\u009b31m and \xc3\xa9"},  // U+009B escaped, U+00E9 kept
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Log::Escape(c.text), c.logged);
    LogCapture log;
    Log::SetStderrEnabled(false);
    Log::Warning(c.text);
    // Turned on again before the ASSERT, which leaves the test at once when it fails.
    Log::SetStderrEnabled(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.logged);
  }
  // The length 8 is given because the text holds a NUL; built from the pointer alone, the string
  // would end after "nul".
  EXPECT_EQ(Log::Escape(std::string("nul\0byte", 8)), "nul\\x00byte");
}

class LogFileTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so the log has let go of the file before the next test
  // begins.
  void TearDown() override { Log::CloseFile(); }
  testing_support::TempFile file{"missile-base.log"};
};

TEST_F(LogFileTest, LinesAreAppendedToTheFile) {
  const std::string& path = file.path();
  ASSERT_TRUE(Log::OpenFile(path));
  Log::SetStderrEnabled(false);
  Log::Info("first");
  Log::Error("second\nline");
  Log::SetStderrEnabled(true);
  Log::CloseFile();
  EXPECT_EQ(file.Lines(), (std::vector<std::string>{"first", "error: second\\nline"}));
}

// A folder or a FIFO where the log file should be: refused at once (a FIFO would block the game
// until someone reads it), and said on the log.
TEST_F(LogFileTest, AFileThatCantBeOpenedIsSaidOnce) {
  SKIP_WITHOUT_SPECIAL_FILES();
  const fs::path folder = fs::path(file.folder()) / "folder.log";
  fs::create_directory(folder);
  const fs::path fifo = fs::path(file.folder()) / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {folder, fifo}) {
    LogCapture log;
    Log::SetStderrEnabled(false);
    EXPECT_FALSE(Log::OpenFile(path.string()));
    // Logging goes on after the refusal and must not repeat the complaint, so the count below
    // stays 1.
    Log::Info("after");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count("can't be opened"), 1u) << path;
    EXPECT_TRUE(log.Contains(path.string())) << path;
  }
}

}  // namespace
}  // namespace engine
