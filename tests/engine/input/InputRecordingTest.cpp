/*
 * Writes recordings with RecordingWriter, reads them back with ReadRecording, and checks that good
 * ones return unchanged and bad ones are refused with a reason. Header and Frames build the same
 * content on every call, so a test can write one copy and compare with another. The refusal cases
 * start from that same good recording and spoil its text in one place, which ties their search
 * strings to the values in Frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/input/InputRecording.hpp"
#include "tests/engine/services/TempFile.hpp"

using engine::InputEvent;
using engine::Key;
using engine::RecordedFrame;
using engine::Recording;
using engine::RecordingHeader;
using engine::RecordingWriter;
using testing_support::TempFile;

namespace {

// Sets nothing but the time; frames like this, in a row and with equal times, are what the writer
// folds into one line with a count.
RecordedFrame Quiet(float frameTime) {
  RecordedFrame frame;
  frame.frameTime = frameTime;
  return frame;
}

// Goes into the header and is also what the reader is told to expect; the two have to agree or the
// recording is refused.
constexpr const char* kVersion = "1.2.3";

RecordingHeader Header() {
  RecordingHeader header;
  header.gameVersion = kVersion;
  // This is 2^64 - 1, which a double cannot hold exactly, so a seed that passed through one would
  // come back changed.
  header.seed = 18446744073709551615ull;  // the largest seed survives
  header.scene = "Laboratory 1";
  header.records = {{"IdleGameScene", "Laboratory 1"}, {"userData", "{\"softMoney\":12}"}};
  return header;
}

// Frames of every kind, with quiet runs of two frame times between them.
std::vector<RecordedFrame> Frames() {
  std::vector<RecordedFrame> frames;
  RecordedFrame first;
  first.frameTime = 1.0f / 60.0f;
  first.screen = std::array<int, 2>{540, 960};
  frames.push_back(first);
  for (int i = 0; i < 5; ++i) frames.push_back(Quiet(1.0f / 60.0f));
  // The position 100.25 is searched for by the case that changes a position, so it must stay in
  // the text. One third has no exact decimal form and tests that enough digits are written.
  RecordedFrame pointer;
  pointer.frameTime = 0.0337f;
  pointer.events = {{InputEvent::Kind::Down, 11, {100.25f, 200.125f}, Key::Count, false},
                    {InputEvent::Kind::Move, 11, {1.0f / 3.0f, 7.77e-3f}, Key::Count, false},
                    {InputEvent::Kind::Up, 0, {-5.0f, 1e6f}, Key::Count, false}};
  frames.push_back(pointer);
  // These make the line {"dt":0.05,"n":3} that the dropped frame and endless run cases look for.
  // With another count or time those cases would find nothing to spoil.
  for (int i = 0; i < 3; ++i) frames.push_back(Quiet(0.05f));
  // Quiet like the three before but with another time, so they need a line of their own.
  for (int i = 0; i < 2; ++i) frames.push_back(Quiet(0.0337f));
  RecordedFrame keys;
  keys.frameTime = 0.1f;
  keys.events = {{InputEvent::Kind::Key, 0, {0.0f, 0.0f}, Key::W, true},
                 {InputEvent::Kind::Key, 0, {0.0f, 0.0f}, Key::F3, false}};
  keys.shown = false;
  keys.answers = {{0, false}, {3, true}};
  frames.push_back(keys);
  RecordedFrame answer;
  answer.frameTime = 0.1f;
  answer.answers = {{1, true}};
  frames.push_back(answer);
  RecordedFrame shown;
  shown.frameTime = 0.0f;
  shown.shown = true;
  shown.screen = std::array<int, 2>{960, 540};
  frames.push_back(shown);
  return frames;
}

// A failed ASSERT returns from this helper only, which is why it returns void; the calling test
// goes on after it.
void WriteRecording(const std::string& path, const RecordingHeader& header, const std::vector<RecordedFrame>& frames) {
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(path, header, error)) << error;
  for (const RecordedFrame& frame : frames) writer.Add(frame);
  ASSERT_TRUE(writer.Close());
}

// Read as binary so that the text written back differs from the good file only by what the case
// spoiled.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

TEST(InputRecording, ReadsBackEveryFrameAsItWasRecorded) {
  TempFile file("run.rec");
  WriteRecording(file.path(), Header(), Frames());
  std::string error;
  const auto recording = engine::ReadRecording(file.path(), kVersion, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->header.seed, Header().seed);
  EXPECT_EQ(recording->header.scene, "Laboratory 1");
  EXPECT_EQ(recording->header.records, Header().records);
  ASSERT_EQ(recording->frames.size(), Frames().size());
  EXPECT_TRUE(recording->frames == Frames()) << "frame times and positions come back to the bit";
  // The ten quiet frames form runs of 5, 3 and 2. Three lines in place of ten save seven, more
  // than the header and the closing line add.
  EXPECT_LT(file.Lines().size(), Frames().size()) << "quiet frames of one frame time share a line";
}

TEST(InputRecording, AWriterLeftOpenStillClosesItsFile) {
  TempFile file("run.rec");
  {
    // Close is never called: leaving the scope has to write the closing line, or the reader would
    // call the file cut short.
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file.path(), Header(), error));
    writer.Add(Quiet(0.02f));
  }
  std::string error;
  const auto recording = engine::ReadRecording(file.path(), kVersion, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->frames.size(), 1u);
}

TEST(InputRecording, AFileThatCannotBeWrittenIsSaidSo) {
  RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open("/nonexistent-folder/run.rec", Header(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// Each case spoils a good recording's text; the reader refuses it and says why.
struct Spoiled {
  // Also becomes the test's name, so it must differ from the other cases even after its spaces
  // turn into underscores.
  const char* what;
  // A plain function pointer, so the lambdas given here cannot capture anything.
  std::string (*spoil)(const std::string& text);
  const char* says;
};

// Gives the text back unchanged when the search string is missing. A case that no longer finds its
// string then fails, because the recording is still good and gets read.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class InputRecordingRefuses : public ::testing::TestWithParam<Spoiled> {};

// The good recording is written first and then overwritten with its spoiled text, so the refusal
// can only come from the spoiling.
TEST_P(InputRecordingRefuses, ASpoiledFile) {
  TempFile file("run.rec");
  WriteRecording(file.path(), Header(), Frames());
  file.Write(GetParam().spoil(ReadAll(file.path())));
  std::string error;
  EXPECT_FALSE(engine::ReadRecording(file.path(), kVersion, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// A cut before the closing line leaves whole lines and reads as cut short, while a cut at half the
// size is expected to end inside one and read as damaged. The changed position and the dropped run
// are still valid JSON, so only the check can catch them. A changed version breaks the check as
// well, yet the reply has to name the version.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputRecordingRefuses,
    ::testing::Values(
        Spoiled{"cut short", [](const std::string& t) { return t.substr(0, t.rfind("{\"end\"")); }, "cut short"},
        Spoiled{"cut inside a line", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "damaged"},
        Spoiled{"a position changed", [](const std::string& t) { return ReplaceFirst(t, "100.25", "100.5"); },
                "check does not match"},
        Spoiled{"a frame dropped",
                [](const std::string& t) { return ReplaceFirst(t, "{\"dt\":0.05,\"n\":3}\n", ""); },
                "check does not match"},
        Spoiled{"a line that is not JSON", [](const std::string& t) { return ReplaceFirst(t, "\n", "\n{oops\n"); },
                "line 2 does not read"},
        Spoiled{"an unknown event", [](const std::string& t) { return ReplaceFirst(t, "\"down\"", "\"hover\""); },
                "does not read"},
        Spoiled{"more after the end", [](const std::string& t) { return t + "{\"dt\":0.1,\"n\":1}\n"; },
                "after its closing line"},
        Spoiled{"an endless quiet run",
                [](const std::string& t) { return ReplaceFirst(t, "\"n\":3", "\"n\":100000000000"); }, "does not read"},
        Spoiled{"empty", [](const std::string&) { return std::string(); }, "empty"},
        Spoiled{"another game's file", [](const std::string&) { return std::string("{\"name\":\"x\"}\n"); },
                "not a recording of this game"},
        Spoiled{"another version", [](const std::string& t) { return ReplaceFirst(t, kVersion, "0.9"); },
                "made by version 0.9 of the game; this is version 1.2.3"}),
    [](const ::testing::TestParamInfo<Spoiled>& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name.
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(InputRecording, AMissingFileIsSaidSo) {
  std::string error;
  EXPECT_FALSE(engine::ReadRecording("/nonexistent-folder/run.rec", kVersion, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
