/*
 * Turns text into Json values and back, and takes typed fields out of them. ParseFile reads a file
 * of limited size and passes its text to Parse, which measures the nesting before the parser runs
 * and turns its exceptions into an empty result. FiniteOf, FloatOf and IntegerOf decide whether a
 * number fits, and the numeric Read overloads go through them, so a refused value leaves the
 * caller's variable as it was.
 */
#include "engine/storage/Json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/storage/TextFile.hpp"

namespace engine::json {

// Bytes that aren't valid UTF-8 are written as the replacement character; the library's default
// handler would throw on them.
std::string ToText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {
// The deepest nesting of arrays and objects outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" doesn't end the string and brackets after it
        // aren't counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > kMaxDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

bool NestingDepthOver(std::string_view text, int most) { return NestingDepth(text) > most; }

std::optional<Json> Parse(std::string_view text, std::string* error) {
  if (NestingDepth(text) > kMaxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ParseFile(const std::string& path, std::string& error) {
  std::string text;
  std::string reason;
  const TextFileResult result = ReadTextFile(path, kMaxFileBytes, text, reason);
  if (result != TextFileResult::Read) {
    error = path + ": cannot be read (" + (result == TextFileResult::Missing ? "missing?" : reason) + ")";
    return std::nullopt;
  }
  std::string parseError;
  auto parsed = Parse(text, &parseError);
  if (!parsed) error = path + ": not valid JSON: " + parseError;
  return parsed;
}

namespace {
// Halfway between the largest float and the next power of two: every double below it in
// magnitude rounds to a finite float.
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;
// Doubles from here on do not fit a long long.
constexpr double kIntegerLimit = 0x1p+63;
}  // namespace

std::optional<double> FiniteOf(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<float> FloatOf(const Json& value) {
  const auto number = FiniteOf(value);
  // 3.4028235e+38 as a double lies slightly above the largest float but below this limit, so it is
  // accepted and rounds down to that float.
  if (!number || std::fabs(*number) >= kFloatRoundingLimit) return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<long long> IntegerOf(const Json& value) {
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // long long range would wrap in the plain get below.
  if (value.is_number_unsigned()) {
    const auto number = value.get<unsigned long long>();
    if (number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(number);
  }
  if (value.is_number_integer()) return value.get<long long>();
  const auto number = FiniteOf(value);
  // The bounds differ because -2^63 fits a long long and 2^63 doesn't. Accepted values are rounded
  // to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!number || *number >= kIntegerLimit || *number < -kIntegerLimit) return std::nullopt;
  return static_cast<long long>(std::llround(*number));
}

// Says nothing about range: 1e300 is whole here, though IntegerOf refuses it.
bool IsWhole(const Json& value) {
  if (value.is_number_integer()) return true;
  const auto number = FiniteOf(value);
  return number && *number == std::floor(*number);
}

Json FloatToJson(float value) {
  if (std::isnan(value)) return 0.0;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  char buffer[32];
  // Tries more digits until the text reads back as the same float; nine are enough for any float.
  // 0.1f stops at "0.1", so the result is the double 0.1 and not 0.10000000149; 16777216 needs
  // eight digits.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return std::strtod(buffer, nullptr);
}

namespace {
// The pointer refers into object, so it is good only while object stays unchanged.
const Json* Field(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
}  // namespace

bool Read(const Json& object, const char* key, bool& out) {
  const Json* field = Field(object, key);
  if (!field) return false;
  if (field->is_boolean()) {
    out = field->get<bool>();
    return true;
  }
  // Numbers serve as flags: 0 is false and any other finite number true. Texts and null are
  // refused.
  if (const auto number = FiniteOf(*field)) {
    out = *number != 0.0;
    return true;
  }
  return false;
}

namespace {
// The converter of returns an optional, and out is written only once it holds a value.
template <class T, class Of>
bool ReadWith(const Json& object, const char* key, T& out, Of of) {
  const Json* field = Field(object, key);
  if (!field) return false;
  const auto value = of(*field);
  if (!value) return false;
  out = static_cast<T>(*value);
  return true;
}
}  // namespace

bool Read(const Json& object, const char* key, long long& out) { return ReadWith(object, key, out, IntegerOf); }

bool Read(const Json& object, const char* key, int& out) {
  long long number = 0;
  if (!Read(object, key, number)) return false;
  // 3000000000 passes the long long read but not this check, and out keeps its value because the
  // number was read into a local first.
  if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) return false;
  out = static_cast<int>(number);
  return true;
}

bool Read(const Json& object, const char* key, double& out) { return ReadWith(object, key, out, FiniteOf); }

bool Read(const Json& object, const char* key, float& out) { return ReadWith(object, key, out, FloatOf); }

bool Read(const Json& object, const char* key, std::string& out) {
  const Json* field = Field(object, key);
  if (!field || !field->is_string()) return false;
  out = field->get<std::string>();
  return true;
}

}  // namespace engine::json
