// Hostile recordings that carry a valid seal: each is refused before the work it would cause,
// with a reply that names the file and the limit; nothing escapes as an unnamed failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "engine/input/InputRecording.hpp"
#include "tests/engine/services/TempFile.hpp"

namespace {

using testing_support::TempFile;

// The same version stands as plain text in Header() below; change both together.
constexpr const char* kVersion = "1.2.3";

// The extra text lands inside the braces of "records" as it is, so it must be finished JSON pairs
// without braces. The result has no line end, because Sealed adds one.
std::string Header(const std::string& extra = "") {
  return "{\"recording\":\"missile-base input recording\",\"format\":1,\"version\":\"1.2.3\",\"seed\":7,"
         "\"scene\":\"Laboratory 1\",\"records\":{" +
         extra + "}}";
}

// The lines followed by a closing line whose check matches them, as the game's writer seals a file.
std::string Sealed(const std::vector<std::string>& lines, std::int64_t frames) {
  // The check is 64-bit FNV-1a: each byte is mixed in by xor first and multiplied after, and the
  // product wraps at 64 bits. Line ends count, the closing line does not.
  std::uint64_t check = 14695981039346656037ull;
  std::string text;
  for (const std::string& line : lines) {
    // Unsigned, because a signed char above 127 would be widened with ones and change the upper
    // bits of the check.
    for (unsigned char c : line + "\n") {
      check ^= c;
      check *= 1099511628211ull;
    }
    text += line + "\n";
  }
  // Sixteen hex digits and the ending zero; the format pads with zeros so that a small check keeps
  // its full width.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, check);
  // The frame count is written as given, not counted from the lines, so each caller has to make it
  // agree with its frames.
  return text + "{\"end\":" + std::to_string(frames) + ",\"check\":\"" + hex + "\"}\n";
}

// One frame line with that many moves. A move takes 19 bytes with its comma, so 257 of them stay
// near 4,900 bytes and meet the limit on events, not the one on length.
std::string Events(int count) {
  std::string events;
  for (int i = 0; i < count; ++i) events += std::string(i ? "," : "") + "[\"move\",0,1.5,2.5]";
  return "{\"dt\":0.02,\"in\":[" + events + "]}";
}

// The keys differ, so none are lost if equal ones are merged. At no more than 14 bytes a pair,
// 300,000 of them stay under about 4.2 million bytes, below the header's length limit, and the
// limit on keys is the one met.
std::string ManyKeys(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":\"v\"";
  return keys;
}

struct Hostile {
  const char* what;
  // A function rather than a string, so that a text of megabytes is built only when its own case
  // runs.
  std::string (*text)();
  const char* says;
};

class HostileRecording : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileRecording, IsRefusedNamingTheFileAndWhy) {
  TempFile file("hostile.rec");
  file.Write(GetParam().text());
  std::string error;
  EXPECT_FALSE(engine::ReadRecording(file.path(), kVersion, error));
  EXPECT_NE(error.find("the recording " + file.path()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The cases seal their text after spoiling it, so the refusal cannot come from a check that does
// not match. The one exception writes its own closing line, since the check itself is what it
// spoils.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRecording,
    ::testing::Values(
        // A 188-byte file claiming ten million frames took 722 MB before.
        Hostile{"claims ten million frames",
                [] {
                  // The closing line claims the same number of frames as the run, so the two agree
                  // and only the limit can refuse them.
                  return Sealed({Header(), "{\"dt\":0.02,\"n\":10000000}"}, 10000000);
                },
                "at most 864000 frames"},
        Hostile{"runs adding up past the limit",
                [] {
                  return Sealed({Header(), "{\"dt\":0.02,\"n\":800000}", "{\"dt\":0.03,\"n\":800000}"}, 1600000);
                },
                "line 3 does not read (at most 864000 frames"},
        Hostile{"too many events in a frame",
                [] {
                  return Sealed({Header(), Events(257)}, 1);
                },
                "at most 256 events"},
        Hostile{"a frame line past its length",
                [] {
                  // 5000 events make about 95,000 bytes. They also pass the limit on events, so
                  // the reply shows that the length is tested first.
                  return Sealed({Header(), Events(5000)}, 1);
                },
                "refused: line 2 is longer than 65536 bytes"},
        Hostile{"a header of 300k keys", [] { return Sealed({Header(ManyKeys(300000))}, 0); },
                "refused: line 1 has more than 1024 keys"},
        Hostile{"a frame of many keys",
                [] {
                  // With "dt" that is 41 keys, too many for a frame line though far below the 1024
                  // a header may have.
                  return Sealed({Header(), "{\"dt\":0.02," + ManyKeys(40) + "}"}, 1);
                },
                "line 2 has more than 16 keys"},
        Hostile{"a header line past its length",
                [] { return Sealed({Header("\"userData\":\"" + std::string(9 << 20, 'x') + "\"")}, 0); },
                "refused: line 1 is longer than 8388608 bytes"},
        // Values beyond a float read as infinity and were written back as null.
        Hostile{"a frame time beyond a float",
                [] {
                  // 1e39 is a valid JSON number and fits a double, but the largest float is about
                  // 3.4e38.
                  return Sealed({Header(), "{\"dt\":1e39}"}, 1);
                },
                "line 2 does not read"},
        Hostile{"a position beyond a float",
                [] {
                  return Sealed({Header(), "{\"dt\":0.02,\"in\":[[\"down\",0,1e39,2]]}"}, 1);
                },
                "line 2 does not read"},
        // Header fields of the wrong kind escaped as an unnamed library error.
        Hostile{"format of the wrong kind",
                [] {
                  std::string h = Header();
                  // The number is the length of the text searched for, here the ten characters of
                  // "format":1 with its quotes. It has to follow any change to that text; the two
                  // cases below work the same way.
                  h.replace(h.find("\"format\":1"), 10, "\"format\":\"1\"");
                  return Sealed({h}, 0);
                },
                "its header does not read"},
        Hostile{"name of the wrong kind",
                [] {
                  std::string h = Header();
                  h.replace(h.find("\"missile-base input recording\""), 30, "[1]");
                  return Sealed({h}, 0);
                },
                "not a recording of this game"},
        Hostile{"check of the wrong kind", [] { return Header() + "\n{\"end\":0,\"check\":5}\n"; },
                "check does not match"},
        Hostile{"seed of the wrong kind",
                [] {
                  std::string h = Header();
                  h.replace(h.find("\"seed\":7"), 8, "\"seed\":{}");
                  return Sealed({h}, 0);
                },
                "its header does not read"}),
    [](const ::testing::TestParamInfo<Hostile>& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(RecordingBounds, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
  TempFile file("huge.rec");
  // The truncate below keeps this line and extends the file to one byte past the limit, so a
  // reader that began with the contents would find a good header first.
  file.Write(Header() + "\n");
  // Sparse: the size is there, the bytes are not; a reader that read them would take seconds.
  ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(engine::kMostRecordingBytes + 1)), 0);
  std::string error;
  EXPECT_FALSE(engine::ReadRecording(file.path(), kVersion, error));
  EXPECT_NE(error.find(file.path() + " is refused: it is larger than 256 MB"), std::string::npos) << error;
}

TEST(RecordingBounds, TheLimitsThemselvesAreTaken) {
  TempFile file("edge.rec");
  // One frame with 256 events and a run of 863,999 make exactly 864,000. The 1000 records and the
  // header's six own keys stay just under 1024.
  file.Write(Sealed({Header(ManyKeys(1000)), Events(256), "{\"dt\":0.02,\"n\":863999}"}, 864000));
  std::string error;
  const auto recording = engine::ReadRecording(file.path(), kVersion, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->frames.size(), 864000u);
  EXPECT_EQ(recording->frames[0].events.size(), 256u);
  EXPECT_EQ(recording->header.records.size(), 1000u);
}

TEST(RecordingBounds, FloatsAtTheEdgeComeBackAndNothingIsWrittenAsNull) {
  TempFile file("edge.rec");
  engine::RecordingHeader header;
  header.gameVersion = kVersion;
  engine::RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(file.path(), header, error)) << error;
  const float largest = std::numeric_limits<float>::max();
  engine::RecordedFrame frame;
  // JSON can hold neither infinity nor NaN, so the writer has to replace them: infinity comes back
  // as the largest float, and the NaN below as zero.
  frame.frameTime = std::numeric_limits<float>::infinity();
  frame.events = {{engine::InputEvent::Kind::Down, 1, {largest, -largest}, engine::Key::Count, false},
                  {engine::InputEvent::Kind::Up,
                   1,
                   {std::nanf(""), std::numeric_limits<float>::denorm_min()},
                   engine::Key::Count,
                   false}};
  writer.Add(frame);
  ASSERT_TRUE(writer.Close());
  std::ifstream in(file.path());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  // These are the digits of the largest float; fewer of them could read back as another value or
  // go beyond a float.
  EXPECT_NE(text.find("3.4028235e+38"), std::string::npos) << text;

  const auto recording = engine::ReadRecording(file.path(), kVersion, error);
  ASSERT_TRUE(recording) << error;
  ASSERT_EQ(recording->frames.size(), 1u);
  EXPECT_EQ(recording->frames[0].frameTime, largest);
  EXPECT_EQ(recording->frames[0].events[0].position.x, largest);
  EXPECT_EQ(recording->frames[0].events[0].position.y, -largest);
  EXPECT_EQ(recording->frames[0].events[1].position.x, 0.0f);
  // The smallest float above zero has to come back as itself, not rounded to zero or refused as
  // too small.
  EXPECT_EQ(recording->frames[0].events[1].position.y, std::numeric_limits<float>::denorm_min());
}

}  // namespace
