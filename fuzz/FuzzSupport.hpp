#pragma once
// Shared by the fuzz targets (FuzzInitialize.cpp keeps the log quiet): a hard stop when a property fails (libFuzzer
// keeps the input that caused it), and the round trip every saved record must pass.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace fuzzing {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] inline void Broken(const char* property, const std::string& detail = "") {
  std::fprintf(stderr, "property broken: %s %s\n", property, detail.c_str());
  std::abort();
}

// Reads the text as the designer file fileName with read (ReadConfig, ReadGlobalGameConfig): true
// when it is usable; a refusal must name the file.
template <class Record, class Reader>
bool ReadDesignerFile(const std::string& text, const char* fileName, Reader read, Record& out) {
  const auto root = engine::json::Parse(text);
  if (!root) return false;
  std::string error;
  if (read(*root, fileName, out, error)) return true;
  if (error.rfind(fileName, 0) != 0) Broken("an error names the file", error);
  return false;
}

// Loads the record from any stored text, saves it, and loads it again: the second load must read
// exactly what the first one wrote and keep no further copy.
template <class Make>
void CheckRecordRoundTrip(const std::string& key, const std::string& text, Make make) {
  engine::MemoryPreferenceStore store;
  store.SetString(key, text);
  auto first = make(store);
  first.Save();
  const std::string saved = store.GetString(key);
  if (!engine::json::Parse(saved)) Broken("the saved text is JSON", saved);
  const size_t keysAfterFirst = store.saved().size();
  auto second = make(store);
  if (engine::json::ToText(second.ToJson()) != saved) Broken("a saved record reads back unchanged", saved);
  if (store.saved().size() != keysAfterFirst) Broken("a saved record needs no copy when it is read again", saved);
}

}  // namespace fuzzing
