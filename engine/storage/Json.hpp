#pragma once
// JSON for saved records: objects keep the order the record writes their keys (IndexedObjectMap);
// compact text; tolerant reading (a missing key or a value of the wrong kind keeps the default,
// whole and real numbers read into either kind of field).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/IndexedObjectMap.hpp"

namespace engine::json {

using Json = nlohmann::basic_json<IndexedObjectMap>;

// Deepest nesting of arrays and objects that Parse accepts. Every record and configuration is far
// shallower; deeper text is treated as unreadable, since working on it (copying, writing, comparing)
// recurses once per level and a hostile text could exhaust the stack.
inline constexpr int kMaxDepth = 64;

// True when the text nests arrays and objects deeper than kMaxDepth (strings not counted).
bool NestingDepthOver(std::string_view text, int most = kMaxDepth);

// Compact text: no spaces, keys in insertion order.
std::string ToText(const Json& value);
// The parsed value, or nothing (and *error says why) when the text is not valid JSON or nests
// deeper than kMaxDepth.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
// The parsed contents of a designer file, or nothing and error naming the file ("cannot be read
// (missing?)", "cannot be read (not a regular file)", "not valid JSON: ..."). Only a regular file of
// at most kMaxFileBytes is read: a FIFO would hang the start, a huge file swamp it.
inline constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;
std::optional<Json> ParseFile(const std::string& path, std::string& error);

// The one rule for numbers that saves, designer files and recordings read and write:
//   - a real number is taken as a float when it reads back as the same finite float: every float
//     this game writes (the largest ones included, 3.4028235e+38) reads back, a value beyond them
//     (1e39) or a text that is not a number does not;
//   - a whole number is taken when it fits 64 bits; a real number with a whole value counts as one
//     (IsWhole tells the two apart where a field wants exactly a whole number);
//   - FloatToJson writes a float in its shortest text that reads back the same; a float that is
//     not finite is never written as null: infinities are written as the largest float of their
//     sign and NaN as 0.
std::optional<float> FloatOf(const Json& value);
std::optional<double> FiniteOf(const Json& value);
std::optional<long long> IntegerOf(const Json& value);
bool IsWhole(const Json& value);
Json FloatToJson(float value);

// Numbers are taken only when they fit the field: a whole number beyond the field's range, a real
// number beyond the float range or a real number in a whole field too large for it reads as false
// (the field keeps its value), never as a wrapped or infinite value.

bool Read(const Json& object, const char* key, bool& out);
bool Read(const Json& object, const char* key, int& out);
bool Read(const Json& object, const char* key, long long& out);
bool Read(const Json& object, const char* key, float& out);
bool Read(const Json& object, const char* key, double& out);
bool Read(const Json& object, const char* key, std::string& out);

// A value of a type with a ReadFrom(const Json&) member or an enum read as its number.
template <class T>
auto Read(const Json& object, const char* key, T& out) -> decltype(out.ReadFrom(object), bool()) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_object()) return false;
  out.ReadFrom(*it);
  return true;
}

template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
bool Read(const Json& object, const char* key, T& out) {
  long long number = 0;
  if (!Read(object, key, number)) return false;
  out = static_cast<T>(number);
  return true;
}

// A list; unreadable elements are skipped. Elements are numbers, texts or records with ReadFrom.
template <class T>
bool Read(const Json& object, const char* key, std::vector<T>& out);

// Reads one element the same tolerant way as a field.
template <class T>
bool ReadValue(const Json& value, T& out) {
  Json wrapper = Json::object();
  wrapper["v"] = value;
  return Read(wrapper, "v", out);
}

template <class T>
bool Read(const Json& object, const char* key, std::vector<T>& out) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return false;
  out.clear();
  for (const Json& element : *it) {
    T item{};
    if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
      if (!element.is_object()) continue;
      item.ReadFrom(element);
      out.push_back(std::move(item));
    } else {
      if (ReadValue(element, item)) out.push_back(std::move(item));
    }
  }
  return true;
}

}  // namespace engine::json
