#pragma once
// Reads the designer data from JSON files. Unlike saves, designer files are checked strictly: a
// missing file, a missing field, a value of the wrong kind, a number outside its range
// (ConfigRanges) or an empty level table is an error that names the file and the field, and for a
// number its value and range ("GameConfig.json: characterConfig.speed: 0 is out of range (0.01 to 1000)").
#include <string>

#include "engine/storage/Json.hpp"
#include "game/data/Config.hpp"
#include "game/data/GlobalGameConfig.hpp"
#include "game/data/LabLayout.hpp"

namespace game {

// Each returns false and sets error (naming the file and the field) when the data is unusable.
// fileName is used only in messages.
bool ReadConfig(const engine::json::Json& root, const std::string& fileName, Config& out, std::string& error);
bool ReadGlobalGameConfig(const engine::json::Json& root, const std::string& fileName, GlobalGameConfig& out,
                          std::string& error);

// out.sceneName is kept: a layout's scene is named by its file.
bool ReadLabLayout(const engine::json::Json& root, const std::string& fileName, LabLayout& out, std::string& error);

bool LoadConfigFile(const std::string& path, Config& out, std::string& error);
bool LoadGlobalGameConfigFile(const std::string& path, GlobalGameConfig& out, std::string& error);
bool LoadLabLayoutFile(const std::string& path, LabLayout& out, std::string& error);

}  // namespace game
