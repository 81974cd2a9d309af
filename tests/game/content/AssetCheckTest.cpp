// The designers' check of their files, on the shipped data and on copies of it broken one way each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/AssetCheck.hpp"
#include "game/content/LabScenes.hpp"
#include "game/content/Scenes.hpp"
#include "game/lab/Game.hpp"
#include "tests/game/content/AssetCopy.hpp"

namespace game::content {
namespace {

using engine::json::Json;
using testing_support::AssetCopy;

// One problem per line, and an empty string when there are none. Comparing that text with "" makes
// a failing test print the problems themselves instead of a mere count.
std::string Joined(const AssetProblems& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem + "\n";
  return text;
}

TEST(AssetCheckTest, TheShippedFilesPass) {
  EXPECT_EQ(Joined(CheckAssets(MB_ASSETS_DIR)), "");
}

TEST(AssetCheckTest, EachBrokenFileIsNamedWithItsFieldAndTheReason) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(Json&)> change;
    const char* expected;       // after the path of the file it names: the edited one unless namedFile says
    // Needed where an edit to one file shows up as a problem in another. Changing TNTFactory1's
    // recipe in GameConfig.json, for example, is reported under layouts/Laboratory 1.json, because
    // it is that lab which has no source for the product.
    const char* namedFile = nullptr;
  };
  // The edits reach into the shipped files by position, counted from zero, and the expected texts
  // repeat those positions. Reordering or inserting lots or places in the assets therefore means
  // updating the indices here, even if the data stays valid.
  const Case cases[] = {
      {"two footprints overlap", "layouts/Laboratory 1.json",
       [](Json& j) { j["lots"][3]["z"] = -7.0; },  // the fuel factory onto the oil pump
       ": lots[3]: \"FuilFactory1\"'s footprint overlaps \"OilFactory1\"'s"},
      {"a footprint out of the yard", "layouts/Laboratory 2.json", [](Json& j) { j["lots"][7]["x"] = -17.5; },
       ": lots[7]: \"TNTFactory2\"'s footprint reaches out of the yard"},
      {"a lot no unlock reaches", "layouts/Laboratory 1 extended.json",
       [](Json& j) { j["lots"][5].erase("unlocks"); },  // the TNT factory no longer opens the red ore mine
       ": lots[7].id: \"RedOreMine1\" can't be reached from \"OilDeposit1\" through the unlocks"},
      {"an unlock of an unknown id", "layouts/Laboratory 3.json",
       [](Json& j) { j["lots"][2]["unlocks"].push_back("FuelFactory3"); },
       ": lots[2].unlocks[2]: \"FuelFactory3\" is no lot of this lab"},
      {"a lot the configuration lacks", "layouts/Laboratory 2.json",
       [](Json& j) { j["lots"][0]["id"] = "OilDeposit9"; }, ": lots[0].id: \"OilDeposit9\" has no place in"},
      {"a place no layout has", "config/GameConfig.json",
       [](Json& j) {
         // Taken by value, so that renaming it leaves the original entry alone. The shipped file
         // holds 40 places, at 0 to 39, so the appended one is reported at index 40; adding a
         // place to the shipped file shifts that number.
         Json extra = j["producePlaceConfigs"][1];
         extra["id"] = "OilDeposit9";
         j["producePlaceConfigs"].push_back(extra);
       },
       ": producePlaceConfigs[40].id: \"OilDeposit9\" stands in no lab's layout"},
      {"a product with no source", "config/GameConfig.json",
       [](Json& j) { j["producePlaceConfigs"][5]["pricePerItem"]["items"][0]["type"] = 53; },  // TNT from warheads
       ": lots[5]: \"TNTFactory1\" consumes product kind 53 that no lot of this lab makes", "layouts/Laboratory 1.json"},
      {"a recipe for a deposit", "config/GameConfig.json",
       [](Json& j) { j["producePlaceConfigs"][1]["pricePerItem"]["items"] = j["producePlaceConfigs"][3]["pricePerItem"]["items"]; },
       ": producePlaceConfigs[1].pricePerItem.items: \"OilDeposit1\"'s \"Oil Deposit\" has no input stations for a recipe"},
      {"a recipe naming a kind twice", "config/GameConfig.json",
       [](Json& j) { j["producePlaceConfigs"][8]["pricePerItem"]["items"][1]["type"] = 52; },  // TNT and TNT
       ": producePlaceConfigs[8].pricePerItem.items[1].type: \"WarheadFactory1\" names product kind 52 a second time"},
      {"a building that makes another kind", "config/GameConfig.json",
       [](Json& j) { j["producePlaceConfigs"][3]["produceProductType"] = 52; },
       ": producePlaceConfigs[3].produceProductType: \"FuilFactory1\" makes product kind 52 in \"Fuel Factory\", "
       "which makes product kind 50"},
      {"an arm into a building without a station for its kind", "config/GameConfig.json",
       [](Json& j) { j["producePlaceConfigs"][3]["pricePerItem"]["items"][0]["type"] = 2; },  // fuel from saltpeter
       ": arms[0].consumerPlaceId: \"FuilFactory1\" has no input station for product kind 1",
       "layouts/Laboratory 1 extended.json"},
      {"a wrong type", "layouts/Laboratory 3.json", [](Json& j) { j["lots"][4]["x"] = "left"; },
       ": lots[4].x: must be a number"},
      {"a prop of no kind", "layouts/Game.json", [](Json& j) { j["props"][0]["kind"] = "Statue"; },
       ": props[0].kind: \"Statue\" is not a prop kind"},
  };
  AssetCopy copy;
  for (const Case& c : cases) {
    // The copy is shared by all cases, so each starts from the shipped files again. Without this,
    // damage from earlier cases would pile up and could produce or hide the message a later case
    // looks for.
    copy.Reset();
    copy.Edit(c.file, c.change);
    const std::string problems = Joined(CheckAssets(copy.folder()));
    const std::string named = copy.File(c.namedFile ? c.namedFile : c.file);
    // A search, not an equality: one edit may break several rules, and the case asks just for its
    // own message. The full path in front ties the message to the right file. On failure the whole
    // list is printed.
    EXPECT_NE(problems.find(named + c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
}

// A lab whose layout fails to load is refused with the reason on screen; the other labs still open.
TEST(AssetCheckTest, ALabWithAnInvalidLayoutRefusesToOpenAndSaysWhy) {
  AssetCopy copy;
  copy.Edit("layouts/Laboratory 2.json", [](Json& j) { j["yardSize"]["width"] = "wide"; });
  engine::Engine engine;
  // Keeps the profile in memory, so the test neither reads nor writes saved progress on disk.
  engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<DesignerData>();
  std::string error;
  // Loading succeeds although one layout is broken. That failure is kept per lab and asked for
  // with ProblemFor, which is what allows the other labs to open.
  ASSERT_TRUE(LoadDesignerData(copy.folder(), *data, error)) << error;
  ASSERT_NE(data->ProblemFor("Laboratory 2"), nullptr);
  EXPECT_NE(data->ProblemFor("Laboratory 2")->error.find("Laboratory 2.json: yardSize.width: must be a number"),
            std::string::npos);
  // Ownership passes to the engine here and `data` is null afterwards, so the checks on it have to
  // come before this line.
  engine.Set<DesignerData>(std::move(data));
  RegisterScenes(engine);

  // Starts capturing before the scene is loaded, so that the line logged on refusal is caught.
  engine::LogCapture log;
  // Loading the scene counts as a success even for a refused lab: the scene opens, but with a
  // "Refused lab" object in the place of "Lab".
  ASSERT_TRUE(engine.LoadSceneNow("Laboratory 2"));
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.activeScene().Find("Lab"), nullptr);
  EXPECT_NE(engine.activeScene().Find("Refused lab"), nullptr);
  EXPECT_TRUE(log.Contains("the scene 'Laboratory 2' can't open: ")) << "no log line";

  // The same engine and the same data, so this also shows that a refusal doesn't stop a later lab
  // from opening.
  ASSERT_TRUE(engine.LoadSceneNow("Laboratory 3"));
  engine.Frame(1.0f / 60.0f);
  EXPECT_NE(engine.activeScene().Find("Lab"), nullptr);
}

}  // namespace
}  // namespace game::content
