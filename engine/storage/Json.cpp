#include "engine/storage/Json.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::json {

std::string ToText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> ParseFile(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read (missing?)";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string parseError;
  auto parsed = Parse(text.str(), &parseError);
  if (!parsed) error = path + ": not valid JSON: " + parseError;
  return parsed;
}

std::optional<Json> Parse(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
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
