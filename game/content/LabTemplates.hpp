#pragma once
// The lab's templates, built in code: the worker, the seven product items and the coin, the three
// deposits, the four production buildings with their stations, and the bin. Each template builds
// its pieces with their designer values set and wired, ready for the lab to construct.
//
// Names to instantiate (engine.Instantiate):
//   products   "Oil", "Saltpeter", "Red Ore", "Fuel", "Cannonball", "TNT", "Warhead", and "Coin"
//   worker     "Worker"
//   deposits   "Oil Deposit", "Saltpeter Deposit", "Red Ore Deposit"
//   buildings  "Oil Factory", "Fuel Factory", "TNT Factory", "Cannonball Factory", "Warhead Factory"
//              (each with input stations for its first lab's recipe; the places factory lays them
//              out again for the recipe a lot configures)
//   bin        "Garbage Bin"
#include <cstddef>
#include <string>
#include <vector>

#include "game/data/Config.hpp"
#include "game/data/ProductType.hpp"

namespace engine {
class Engine;
}

namespace game {
class ContentService;
}

namespace game::content {

inline const char* const kWorkerTemplate = "Worker";
inline const char* const kCoinTemplate = "Coin";
inline const char* const kOilDepositTemplate = "Oil Deposit";
inline const char* const kSaltpeterDepositTemplate = "Saltpeter Deposit";
inline const char* const kRedOreDepositTemplate = "Red Ore Deposit";
inline const char* const kFuelFactoryTemplate = "Fuel Factory";
inline const char* const kTntFactoryTemplate = "TNT Factory";
inline const char* const kCannonballFactoryTemplate = "Cannonball Factory";
inline const char* const kWarheadFactoryTemplate = "Warhead Factory";
inline const char* const kGarbageBinTemplate = "Garbage Bin";
// An oil pump: a production building without inputs that makes oil on its own.
inline const char* const kOilFactoryTemplate = "Oil Factory";
// Every production building, the pump first.
inline const char* const kProductionBuildingTemplates[] = {kOilFactoryTemplate, kFuelFactoryTemplate,
                                                           kTntFactoryTemplate, kCannonballFactoryTemplate,
                                                           kWarheadFactoryTemplate};

// The worker's animator parameters that places set.
inline const char* const kMineOilFlag = "MineOil";
inline const char* const kMineSaltpeterFlag = "MineSaltpeter";
inline const char* const kMineRedOreFlag = "MineRedOre";
inline const char* const kWorkFlag = "Work";                   // a production place's working flag
inline const char* const kPressButtonTrigger = "PressButton";  // the launcher's button press

// Physics layers of the lab: loose products and the places' volumes meet only the worker.
inline constexpr int kWorkerLayer = 8;
inline constexpr int kLooseProductLayer = 9;
inline constexpr int kPlaceVolumeLayer = 10;
// Solid footprints of buildings, props, fences and the yard's edge: the worker walks around them;
// they meet nothing else.
inline constexpr int kObstacleLayer = 11;

// The template of a product kind ("" for none).
const char* ProductTemplateName(ProductType type);

// The kinds a production building's input stations take for a recipe: one station per kind, in the
// order the recipe first names them.
std::vector<ProductType> InputKinds(const Price& recipe);
// What a production building template makes (NON for any other template).
ProductType TemplateOutput(const std::string& templateName);
// Half the width of the row of station mats in front of a building with that many input stations.
float StationRowHalfWidth(size_t inputs);

// Registers every template above with the engine (once; later calls do nothing) and sets up the
// physics layers they use.
void RegisterLabTemplates(engine::Engine& engine);

// Points every product kind at its template and names the coin.
void FillContent(ContentService& content);

}  // namespace game::content
