#include "engine/storage/Json.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/storage/TextFile.hpp"

namespace engine::json {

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
const Json* Field(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool ReadNumber(const Json& object, const char* key, double& out) {
  const Json* field = Field(object, key);
  if (!field || !field->is_number()) return false;
  out = field->get<double>();
  return std::isfinite(out);
}
}  // namespace

bool Read(const Json& object, const char* key, bool& out) {
  const Json* field = Field(object, key);
  if (!field) return false;
  if (field->is_boolean()) {
    out = field->get<bool>();
    return true;
  }
  if (field->is_number()) {
    out = field->get<double>() != 0.0;
    return true;
  }
  return false;
}

bool Read(const Json& object, const char* key, long long& out) {
  const Json* field = Field(object, key);
  if (!field) return false;
  if (field->is_number_unsigned()) {
    const auto number = field->get<unsigned long long>();
    if (number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(number);
    return true;
  }
  if (field->is_number_integer()) {
    out = field->get<long long>();
    return true;
  }
  double number = 0.0;
  if (!ReadNumber(object, key, number)) return false;
  constexpr double kLimit = 9.2e18;
  if (number > kLimit || number < -kLimit) return false;
  out = static_cast<long long>(std::llround(number));
  return true;
}

bool Read(const Json& object, const char* key, int& out) {
  long long number = 0;
  if (!Read(object, key, number)) return false;
  if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) return false;
  out = static_cast<int>(number);
  return true;
}

bool Read(const Json& object, const char* key, double& out) { return ReadNumber(object, key, out); }

bool Read(const Json& object, const char* key, float& out) {
  double number = 0.0;
  if (!ReadNumber(object, key, number)) return false;
  if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(number);
  return true;
}

bool Read(const Json& object, const char* key, std::string& out) {
  const Json* field = Field(object, key);
  if (!field || !field->is_string()) return false;
  out = field->get<std::string>();
  return true;
}

}  // namespace engine::json
