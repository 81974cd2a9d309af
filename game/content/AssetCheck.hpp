#pragma once
// The check designers run on their files (missile-base --check-assets): every configuration and
// layout loads, every lot of a lab can be reached from its first lot through the unlocks, no two
// footprints overlap and each lies inside the yard, every product a building consumes is made in the
// same lab, every recipe fits its building, and the configuration and the layouts name the same
// places.
#include <string>
#include <vector>

#include "game/content/DesignerData.hpp"
#include "game/data/ProductType.hpp"

namespace game::content {

// One problem: "file: field: reason".
using AssetProblems = std::vector<std::string>;

// The designer data under that folder, checked; empty when all is well.
AssetProblems CheckAssets(const std::string& assetsDirectory);
// The same checks on data already loaded from that folder (the folder only names the files).
AssetProblems CheckDesignerData(const DesignerData& data, const std::string& assetsDirectory);

// What a place's building gives: a made product, a raw one, or nothing (the rocket, arms, enlargements).
ProductType Yield(const ProducePlaceConfig& config);

// The ground a place's building covers around its lot, in the lot's own frame: half its width
// along x and half its depth along z.
engine::Vector2 FootprintHalfExtents(const ProducePlaceConfig& config);

}  // namespace game::content
