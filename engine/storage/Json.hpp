#pragma once
// JSON for saved records: nlohmann::ordered_json, so keys keep the order the record writes them;
// compact text; tolerant reading (a missing key or a value of the wrong kind keeps the default,
// whole and real numbers read into either kind of field).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

// Compact text: no spaces, keys in insertion order.
std::string ToText(const Json& value);
// The parsed value, or nothing (and *error says why) when the text is not valid JSON.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
// The parsed contents of a file, or nothing and error naming the file ("cannot be read (missing?)",
// "not valid JSON: ...").
std::optional<Json> ParseFile(const std::string& path, std::string& error);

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
