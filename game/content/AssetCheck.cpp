/*
 * Looks for mistakes in the designer data that show only when its parts are compared, and words
 * each as a line naming the file and field. CheckAssets loads the data; a failed load gives its
 * one error and ends there. CheckDesignerData then passes on the problems already found in the
 * layouts, runs a LabChecker over each layout, and compares the configured places with the lots
 * and the laboratories with the layouts. The checks append to one shared list and go on after a
 * problem, so one run can report many.
 */
#include "game/content/AssetCheck.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "game/content/LabTemplates.hpp"
#include "game/content/RocketTemplates.hpp"

namespace game::content {

namespace {

using engine::Vector2;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Lot(size_t i) { return "lots[" + std::to_string(i) + "]"; }

std::string Kind(ProductType type) { return "product kind " + std::to_string(static_cast<int>(type)); }

// A recipe fits its place: only a production building has input stations (one per kind, so a kind
// is named once), and a building makes the kind its sign shows.
void CheckRecipe(const ProducePlaceConfig& place, const std::string& field, AssetProblems& problems) {
  const std::vector<PriceItem>& items = place.pricePerItem.items;
  const ProductType shown = TemplateOutput(place.placePrefab);
  // NON stands for a template that is no production building. Such places and enlargements return
  // here, as there is no shown kind to compare theirs with.
  if (shown == ProductType::NON || place.isRocketUpgrade) {
    if (!items.empty()) {
      problems.push_back(field + ".pricePerItem.items: " + Quoted(place.id) + "'s " +
                         (place.isRocketUpgrade ? std::string("enlargement") : Quoted(place.placePrefab)) +
                         " has no input stations for a recipe");
    }
    return;
  }
  if (place.produceProductType != shown) {
    problems.push_back(field + ".produceProductType: " + Quoted(place.id) + " makes " + Kind(place.produceProductType) +
                       " in " + Quoted(place.placePrefab) + ", which makes " + Kind(shown));
  }
  // Each item looks back at the earlier ones and stops at its first match, so kinds A, B, A, A
  // give one problem each for items 2 and 3 and none for item 0.
  for (size_t k = 0; k < items.size(); ++k) {
    for (size_t before = 0; before < k; ++before) {
      if (items[before].type != items[k].type) continue;
      problems.push_back(field + ".pricePerItem.items[" + std::to_string(k) + "].type: " + Quoted(place.id) +
                         " names " + Kind(items[k].type) + " a second time (one item per kind, with the whole amount)");
      break;
    }
  }
}

// A lot's footprint on the ground, as the box around it once turned.
struct Box {
  float minX, maxX, minZ, maxZ;
  // Strict comparisons, so boxes that only touch don't overlap: spans 0 to 2 and 2 to 4 may stand
  // side by side. Inside likewise accepts a box that reaches exactly to the edge.
  bool Overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ; }
  bool Inside(const Box& o) const { return minX >= o.minX && maxX <= o.maxX && minZ >= o.minZ && maxZ <= o.maxZ; }
};

// half is the half size before the turn, its y lying along z. The absolute sine and cosine give
// the half size of the enclosing box: (4, 3.2) turned by 90 degrees becomes about (3.2, 4), and
// (1.4, 1.4) turned by 45 degrees grows to about (1.98, 1.98).
Box FootprintOf(const LotLayout& lot, const Vector2& half) {
  const float turn = lot.rotation * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
  const float hx = half.x * c + half.y * s, hz = half.x * s + half.y * c;
  return {lot.x - hx, lot.x + hx, lot.z - hz, lot.z + hz};
}

// Checks one lab against the configuration. It holds the layout and the problem list by reference,
// so both must outlive it. Its four checks are independent of each other; their order only sets
// the order of the problems.
class LabChecker {
 public:
  LabChecker(const LabLayout& lab, const Config& config, std::string file, AssetProblems& problems)
      : lab_(lab), places_(config), file_(std::move(file)), problems_(problems) {}

  void Run() {
    Reachability();
    Footprints();
    Sources();
    Arms();
  }

 private:
  void Problem(const std::string& field, const std::string& reason) {
    problems_.push_back(file_ + ": " + field + ": " + reason);
  }

  // A lot opens once every lot that names it among its unlocks is open; the first lot and the lots
  // bought on start are open from the beginning.
  void Reachability() {
    // front() needs at least one lot in the layout.
    std::set<std::string> open{lab_.lots.front().id};
    for (const LotLayout& lot : lab_.lots) {
      if (lot.isBoughtOnStart) open.insert(lot.id);
    }
    // Passes repeat until one opens nothing, so lots may be listed in any order. The open set only
    // grows, which is why the loop ends.
    for (bool grew = true; grew;) {
      grew = false;
      for (const LotLayout& lot : lab_.lots) {
        if (open.count(lot.id)) continue;
        bool opened = false, blocked = false;
        for (const LotLayout& opener : lab_.lots) {
          if (std::find(opener.unlocks.begin(), opener.unlocks.end(), lot.id) == opener.unlocks.end()) continue;
          (open.count(opener.id) ? opened : blocked) = true;
        }
        // One open opener isn't enough: if A and B both unlock C and only A is open, C waits for
        // B. A lot that nothing unlocks, or lots that wait for each other in a ring, stay closed
        // and are reported below.
        if (opened && !blocked) grew = open.insert(lot.id).second;
      }
    }
    for (size_t i = 0; i < lab_.lots.size(); ++i) {
      if (!open.count(lab_.lots[i].id)) {
        Problem(Lot(i) + ".id",
                Quoted(lab_.lots[i].id) + " can't be reached from " + Quoted(lab_.lots.front().id) + " through the unlocks");
      }
    }
  }

  void Footprints() {
    const Box yard{lab_.yardCentre.x - lab_.yardSize.x * 0.5f, lab_.yardCentre.x + lab_.yardSize.x * 0.5f,
                   lab_.yardCentre.z - lab_.yardSize.y * 0.5f, lab_.yardCentre.z + lab_.yardSize.y * 0.5f};
    std::vector<Box> boxes;
    for (const LotLayout& lot : lab_.lots) {
      const ProducePlaceConfig* place = places_.ProducePlaceConfigFor(lot.id);
      // A lot with no configured place still gets a box, shrunk to a point, so that boxes[i] goes
      // on matching lots[i].
      boxes.push_back(FootprintOf(lot, place ? FootprintHalfExtents(*place) : Vector2(0.0f)));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!boxes[i].Inside(yard)) Problem(Lot(i), Quoted(lab_.lots[i].id) + "'s footprint reaches out of the yard");
      // k stays below i, so a pair is reported once, under the later lot.
      for (size_t k = 0; k < i; ++k) {
        if (boxes[i].Overlaps(boxes[k])) {
          Problem(Lot(i), Quoted(lab_.lots[i].id) + "'s footprint overlaps " + Quoted(lab_.lots[k].id) + "'s");
        }
      }
    }
  }

  // A product can't be carried from one lab into another, so whatever a building here consumes is
  // made here.
  void Sources() {
    // Filled from all the lots before any recipe is looked at, so a consumer may be listed ahead
    // of its source.
    std::set<ProductType> made;
    for (const LotLayout& lot : lab_.lots) {
      if (const ProducePlaceConfig* place = places_.ProducePlaceConfigFor(lot.id)) made.insert(Yield(*place));
    }
    for (size_t i = 0; i < lab_.lots.size(); ++i) {
      const ProducePlaceConfig* place = places_.ProducePlaceConfigFor(lab_.lots[i].id);
      if (!place) continue;
      for (const PriceItem& item : place->pricePerItem.items) {
        if (!made.count(item.type)) {
          Problem(Lot(i), Quoted(lab_.lots[i].id) + " consumes product kind " +
                              std::to_string(static_cast<int>(item.type)) + " that no lot of this lab makes");
        }
      }
    }
  }

  // An arm takes its kind from the output of a building that makes it, into an input station of a
  // building whose recipe has one for it: else it stands idle, or its belt ends at nothing.
  void Arms() {
    for (size_t i = 0; i < lab_.arms.size(); ++i) {
      const ArmLayout& arm = lab_.arms[i];
      const std::string field = "arms[" + std::to_string(i) + "]";
      const ProducePlaceConfig* from = places_.ProducePlaceConfigFor(arm.distributorPlaceId);
      const ProducePlaceConfig* to = places_.ProducePlaceConfigFor(arm.consumerPlaceId);
      // The two ends are checked separately, so one arm can give two problems. An end whose place
      // isn't in the configuration skips its check.
      if (from && Yield(*from) != arm.productType) {
        Problem(field + ".distributorPlaceId", Quoted(arm.distributorPlaceId) + " makes no " + Kind(arm.productType));
      }
      if (!to) continue;
      const std::vector<ProductType> stations = InputKinds(to->pricePerItem);
      if (std::find(stations.begin(), stations.end(), arm.productType) == stations.end()) {
        Problem(field + ".consumerPlaceId",
                Quoted(arm.consumerPlaceId) + " has no input station for " + Kind(arm.productType));
      }
    }
  }

  const LabLayout& lab_;
  ConfigsService places_;
  std::string file_;
  AssetProblems& problems_;
};

std::string LayoutFile(const std::string& assetsDirectory, const std::string& sceneName) {
  return (std::filesystem::path(assetsDirectory) / kLayoutsFolder / (sceneName + ".json")).string();
}

}  // namespace

// A deposit's kind comes from its template, so its produceProductType has no effect here. An
// enlargement yields NON even when the configuration gives it a kind.
ProductType Yield(const ProducePlaceConfig& config) {
  if (config.isRocketUpgrade) return ProductType::NON;
  const std::string& prefab = config.placePrefab;
  if (prefab == kOilDepositTemplate) return ProductType::Oil;
  if (prefab == kSaltpeterDepositTemplate) return ProductType::Saltpeter;
  if (prefab == kRedOreDepositTemplate) return ProductType::RedOre;
  return config.produceProductType;
}

// Half sizes before the lot's turn: x runs along the row of stations and depends on how many kinds
// the recipe has, y is the depth.
engine::Vector2 FootprintHalfExtents(const ProducePlaceConfig& config) {
  // A production building with its mats in a row in front, one per kind of its recipe, and the output.
  if (TemplateOutput(config.placePrefab) != ProductType::NON) {
    return {StationRowHalfWidth(InputKinds(config.pricePerItem).size()), 3.2f};
  }
  // Deposits, the silo's lot, enlargements and arms keep to their lot's plate.
  return {1.4f, 1.4f};
}

AssetProblems CheckDesignerData(const DesignerData& data, const std::string& assetsDirectory) {
  AssetProblems problems;
  for (const LayoutProblem& problem : data.problems) problems.push_back(problem.error);
  for (const LabLayout& lab : data.layouts) {
    LabChecker(lab, data.config, LayoutFile(assetsDirectory, lab.sceneName), problems).Run();
  }
  // The configuration and the layouts name the same places.
  const std::string configFile = (std::filesystem::path(assetsDirectory) / kGameConfigFile).string();
  std::set<std::string> laid;
  for (const LabLayout& lab : data.layouts) {
    for (const LotLayout& lot : lab.lots) laid.insert(lot.id);
  }
  const auto& places = data.config.producePlaceConfigs;
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string field = configFile + ": producePlaceConfigs[" + std::to_string(i) + "]";
    // While any layout has a problem, its lots may be missing from laid and their places would be
    // reported wrongly, so this check waits until there are none.
    if (!laid.count(places[i].id) && data.problems.empty()) {
      problems.push_back(field + ".id: " + Quoted(places[i].id) + " stands in no lab's layout");
    }
    CheckRecipe(places[i], field, problems);
  }
  const std::string globalFile = (std::filesystem::path(assetsDirectory) / kGlobalGameConfigFile).string();
  const auto& laboratories = data.globalGameConfig.laboratories;
  for (size_t i = 0; i < laboratories.size(); ++i) {
    const std::string& scene = laboratories[i].laboratorySceneName;
    // A scene whose layout has a problem was already reported at the top, so only one with neither
    // a layout nor a problem is added.
    if (!data.LayoutFor(scene) && !data.ProblemFor(scene)) {
      problems.push_back(globalFile + ": laboratories[" + std::to_string(i) + "].laboratorySceneName: " +
                         Quoted(scene) + " has no layout (" + LayoutFile(assetsDirectory, scene) + ")");
    }
  }
  return problems;
}

AssetProblems CheckAssets(const std::string& assetsDirectory) {
  DesignerData data;
  std::string error;
  if (!LoadDesignerData(assetsDirectory, data, error)) return {error};
  return CheckDesignerData(data, assetsDirectory);
}

}  // namespace game::content
