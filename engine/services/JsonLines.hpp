#pragma once
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"

namespace engine::services {

// Appends the compact text of each value as one line of the file; false (and a log line) when the
// file can't be written.
bool AppendJsonLines(const std::string& path, const std::vector<json::Json>& values);

}  // namespace engine::services
