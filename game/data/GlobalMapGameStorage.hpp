#pragma once
// The planet's lasting state: health and occupation of every city and laboratory, the chosen
// laboratory and the base tile. Stored as JSON under the key the map gives ("globalMapGameStorage").
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/GlobalGameConfig.hpp"

namespace game {

struct CityData {
  int id = 0;
  bool isOccupated = false;  // the stored key is spelt so
  int hp = 0;

  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);
};

struct LaboratoryData {
  int id = 0;
  bool isSelected = false;
  bool isOccupated = false;
  int hp = 0;

  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);
};

// Counters of one map visit; never stored.
struct GlobalMapGameData {
  int targetHexAmount = 0;
  int income = 0;
};

class GlobalMapGameStorage {
 public:
  // Loads the stored record as it is (not compared with the configuration); on the first visit
  // (or after an unreadable text) seeds it from the configuration and saves at once.
  GlobalMapGameStorage(engine::PreferenceStore& store, std::string userDataPrefsKey, const GlobalGameConfig& config);

  CityData* CityDataForId(int id);
  LaboratoryData* LaboratoryDataForId(int id);

  void Save();
  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);

  std::vector<CityData> citiesData;
  std::vector<LaboratoryData> laboratoriesData;
  int baseIndex = 0;
  std::string userDataPrefsKey;  // not stored

 private:
  engine::PreferenceStore& store_;
};

}  // namespace game
