#pragma once
// The rocket object (missile cradle, rocket of stacked segments, launch pad with its button,
// countdown bubble and armed sign, stats panel), its two segment templates, and the robot arms with
// their belts. The rocket lies on its cradle and grows along its length, one segment per level;
// each segment has its own loading mat beside it.
#include <string>

#include "engine/math/Math.hpp"
#include "game/data/ProductType.hpp"

namespace engine {
class Engine;
}

namespace game::content {

inline const char* const kRocketTemplate = "Rocket";
inline const char* const kSiloSegmentTemplate = "Rocket Silo Segment";
inline const char* const kRocketSegmentTemplate = "Rocket Segment";
inline const char* const kDollarBlastTemplate = "Dollar Blast";
inline const char* const kBuildBlastTemplate = "Build Blast";  // the sparkle and pop of a bought building
inline constexpr float kRocketSegmentLength = 1.6f;

// Registers the rocket's templates and the coin's landing puff (once).
void RegisterRocketTemplates(engine::Engine& engine);

// An arm that faces its supplier along its own +z and drops onto a belt behind it; the belt ends at
// beltEnd, given in the arm's own frame. Registered (again) under name.
struct ArmTemplate {
  std::string name;
  std::string distributorPlaceId;
  std::string consumerPlaceId;
  game::ProductType productType = game::ProductType::NON;
  engine::Vector3 beltEnd{0.0f, 0.4f, -4.0f};
};
void RegisterArmTemplate(engine::Engine& engine, const ArmTemplate& arm);

}  // namespace game::content
