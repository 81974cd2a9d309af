#pragma once
// The scene names the game's code itself names. Other labs are named by the map's configuration.
namespace game {

// The lab a first start opens: the one with first-launch guidance.
inline const char* const kFirstLabScene = "Laboratory 1 extended";
inline const char* const kDefaultLabScene = "Laboratory 1";
inline const char* const kWorldScene = "World";
// Where the launcher goes back to when no lab was stored.
inline const char* const kFallbackLabScene = "Game";

}  // namespace game

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace game {

// The scene to open for a lab name read from saves or configuration: the name itself when a scene
// answers to it, otherwise the first lab, with a log line.
inline std::string RegisteredLabOrFirst(const engine::SceneManager& scenes, const std::string& name) {
  if (scenes.Has(name)) return name;
  engine::Log::Warning("no scene named '" + name + "'; opening '" + kFirstLabScene + "'");
  return kFirstLabScene;
}

}  // namespace game
