// F5 reads the designer data again and rebuilds the open lab from it, with the saves as they were;
// a file that fails keeps the old data and says why on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "game/content/HotReload.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/ProducePlace.hpp"
#include "tests/game/content/AssetCopy.hpp"

namespace game::content {
namespace {

using engine::json::Json;

// The fixture loads the designer data from a copy of the assets and hands the same folder to the
// reloader, so what a test edits through `copy` is what F5 reads. A test opens a lab, changes a
// JSON file, presses F5 through injected input, and then looks at the scene, the engine's
// DesignerData and the stored save. The fixture, the lab and the tests all meet in one in-memory
// preference store, so the save has to be written before a lab is loaded.
constexpr float kFrame = 1.0f / 60.0f;

class HotReloadTest : public ::testing::Test {
 protected:
  HotReloadTest() {
    store = &engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<DesignerData>();
    std::string error;
    EXPECT_TRUE(LoadDesignerData(copy.folder(), *data, error)) << error;
    // A player some way in: money in hand and the first lots bought.
    UserData user(*store, "userData", data->config);
    user.softMoney = 345;
    for (const char* id : {"OilDeposit1", "Rocket", "OilFactory1"}) {
      ProducePlaceData record;
      record.id = id;
      record.canBuy = record.isBought = true;
      user.producePlacesData.push_back(record);
    }
    user.Save();
    // The data is moved away here, so the save above had to take its config first. Later code
    // reaches the data through the engine.
    engine.Set<DesignerData>(std::move(data));
    input = &engine.Add<engine::Input>();
    reload = &engine.Add<DesignerDataHotReload>(copy.folder());
    RegisterScenes(engine);
  }

  void PressF5() {
    // The release gets a frame of its own, so that the next call counts as a new press: the test
    // of failing files presses F5 three times in one scene.
    input->InjectKey(engine::Key::F5, true);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    input->InjectKey(engine::Key::F5, false);
    engine.Frame(kFrame);
  }
  float LotX(const std::string& id) {
    engine::GameObject* lot = engine.activeScene().Find("Lot " + id);
    // A missing lot gives a place far outside the yard, so a comparison with an expected x fails
    // instead of reading a null object.
    return lot ? lot->transform().position().x : -1000.0f;
  }
  std::string ScreenText() {
    std::string text;
    for (const auto& object : engine.activeScene().objects()) {
      // The label's raw text is taken, so a line break inside a label stays as the characters
      // "<br>", and the tests search for it in that form.
      if (const auto* label = object->GetComponent<engine::ui::Label>()) text += label->text() + "\n";
    }
    return text;
  }

  // Declared before the engine and so destroyed after it: the reloader is gone before the folder
  // it was given.
  testing_support::AssetCopy copy;
  engine::Engine engine;
  // The engine owns what these three pointers refer to.
  engine::PreferenceStore* store = nullptr;
  engine::Input* input = nullptr;
  DesignerDataHotReload* reload = nullptr;
};

TEST_F(HotReloadTest, F5RebuildsTheOpenLabFromTheEditedFilesWithTheSavesIntact) {
  ASSERT_TRUE(engine.LoadSceneNow("Laboratory 1 extended"));
  engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(LotX("OilFactory1"), 5.0f);
  const std::string savedBefore = store->GetString("userData");

  // Index 2 is OilFactory1 in this layout, which the x going from 5 to 8 confirms. A reordered
  // layout file needs a new index here.
  copy.Edit("layouts/Laboratory 1 extended.json", [](Json& j) { j["lots"][2]["x"] = 8.0; });
  copy.Edit("config/GameConfig.json", [](Json& j) { j["producePlaceConfigs"][3]["name"] = "Fuel plant"; });
  engine::LogCapture log;
  PressF5();

  EXPECT_EQ(reload->lastError(), "");
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1 extended");
  EXPECT_FLOAT_EQ(LotX("OilFactory1"), 8.0f) << "the lot stands where the file now says";
  // The data is fetched from the engine again after the reload, so the check holds whether the
  // reload fills the old object or puts a new one in its place.
  EXPECT_EQ(ConfigsService(engine.Get<DesignerData>()->config).ProducePlaceConfigFor("FuilFactory1")->name,
            "Fuel plant");
  // The rebuilt lab restored everything from the saves: money, and the bought lots' buildings.
  engine::GameObject* lab = engine.activeScene().Find("Lab");
  ASSERT_TRUE(lab && lab->GetComponent<game::Game>());
  // A fresh UserData reads the store, so this checks what is saved and not what the lab holds in
  // memory.
  UserData after(*store, "userData", engine.Get<DesignerData>()->config);
  EXPECT_EQ(after.softMoney, 345);
  for (const char* id : {"OilDeposit1", "Rocket", "OilFactory1"}) {
    ASSERT_NE(after.ProducePlaceDataById(id), nullptr) << id;
    EXPECT_TRUE(after.ProducePlaceDataById(id)->isBought) << id;
  }
  // Parsed before comparing, so spacing in the text does not matter. Only the lots' records must
  // be equal; the rest of the save is free to change.
  EXPECT_EQ(Json::parse(store->GetString("userData"))["producePlacesData"],
            Json::parse(savedBefore)["producePlacesData"]);
}

// A recipe edited in the configuration: after F5 the bought building stands with the input
// stations of its new recipe.
TEST_F(HotReloadTest, F5GivesABuildingTheStationsOfItsEditedRecipe) {
  {
    // Adds a fourth bought lot to the three that the fixture saved.
    UserData user(*store, "userData", engine.Get<DesignerData>()->config);
    ProducePlaceData fuel;
    fuel.id = "FuilFactory1";
    fuel.canBuy = fuel.isBought = true;
    user.producePlacesData.push_back(fuel);
    user.Save();
  }
  // Lists the first product of each active input station, in station order, so the comparisons
  // below check the order as well as the kinds. A second building with the same id would add its
  // stations to the list and fail them too.
  auto stationKinds = [this] {
    std::vector<ProductType> kinds;
    for (const auto& object : engine.activeScene().objects()) {
      const auto* place = object->GetComponent<ProducePlace>();
      if (!place || !place->producePlaceData || place->producePlaceData->id != "FuilFactory1") continue;
      for (const auto& station : place->consumePlaces) {
        if (station && station->gameObject().activeInHierarchy()) kinds.push_back(station->consumeTypes.front());
      }
    }
    return kinds;
  };
  ASSERT_TRUE(engine.LoadSceneNow("Laboratory 1 extended"));
  engine.Frame(kFrame);
  EXPECT_EQ(stationKinds(), std::vector<ProductType>{ProductType::Oil});

  copy.Edit("config/GameConfig.json", [](Json& j) {
    // Entry 3 is the fuel factory's recipe, which asked for oil alone. Type 2 is appended after it
    // and must come out as the second station, Saltpeter.
    j["producePlaceConfigs"][3]["pricePerItem"]["items"].push_back({{"type", 2}, {"amount", 1}});
  });
  engine::LogCapture log;
  PressF5();
  ASSERT_EQ(reload->lastError(), "");
  EXPECT_EQ(stationKinds(), (std::vector<ProductType>{ProductType::Oil, ProductType::Saltpeter}));
}

TEST_F(HotReloadTest, AFileThatNowFailsKeepsTheOldDataAndShowsTheErrorOnScreen) {
  ASSERT_TRUE(engine.LoadSceneNow("Laboratory 2"));
  engine.Frame(kFrame);
  const float before = LotX("OilFactory2");
  for (const char* file : {"layouts/Laboratory 2.json", "config/GameConfig.json"}) {
    // Puts the files back before each edit, so only one is broken at a time. Otherwise the layout
    // would still be bad in the second pass and its error could hide the one from the
    // configuration.
    copy.Reset();
    copy.Edit(file, [&](Json& j) {
      // One edit serves both files: the layout has "lots", so a lot's x becomes text; the
      // configuration has none, so its starting money does. Both fields need a number.
      if (j.contains("lots")) j["lots"][2]["x"] = "far";
      else j["initSoftMoney"] = "lots";
    });
    engine::LogCapture log;
    PressF5();
    // The stored error carries the full path, while the label below shows only the file's name.
    EXPECT_NE(reload->lastError().find(copy.File(file)), std::string::npos) << reload->lastError();
    EXPECT_NE(ScreenText().find("Reload refused"), std::string::npos) << ScreenText();
    // On screen, a line each: the file's name, the field, the reason.
    const std::string field = std::string(file).find("layouts") == 0 ? "lots[2].x" : "initSoftMoney";
    // For the layout the text sought is "Laboratory 2.json<br>lots[2].x<br>must be".
    EXPECT_NE(ScreenText().find(std::filesystem::path(file).filename().string() + "<br>" + field + "<br>must be"),
              std::string::npos)
        << ScreenText();
    EXPECT_FLOAT_EQ(LotX("OilFactory2"), before) << "the lab was not rebuilt";
    EXPECT_NE(engine.Get<DesignerData>()->LayoutFor("Laboratory 2"), nullptr) << "the old layout stays";
    EXPECT_TRUE(log.Contains("reload refused")) << file;
  }
  // Once the file is fixed, F5 rebuilds and the error goes with the old scene.
  copy.Reset();
  // A successful reload must also clear the error left by the last refused one.
  PressF5();
  EXPECT_EQ(reload->lastError(), "");
  EXPECT_EQ(engine.activeScene().Find(DesignerDataHotReload::kErrorObject), nullptr);
}

}  // namespace
}  // namespace game::content
