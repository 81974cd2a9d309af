/*
 * Turns the lab, rocket and map records into JSON and back, and ties three of them to the
 * preference store. Their constructors hand the record to LoadStoredRecord, which calls ReadFrom
 * and then compares the stored object with what ToJson writes, so both methods of a type must use
 * the same keys. When nothing could be loaded, UserData and GlobalMapGameStorage fill themselves
 * from the config and save, while RocketData stays at its member defaults. Save rewrites a whole
 * record; changes to the members stay in memory until it is called.
 */
#include "game/data/FirstMatch.hpp"
#include "game/data/GlobalMapGameStorage.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/StoredRecord.hpp"
#include "game/data/UserData.hpp"

namespace game {

using engine::json::Json;
using engine::json::Read;

namespace {
// Levels index tables from 0: a stored level below 0 means the first level.
int LevelAtLeastZero(int level) { return level < 0 ? 0 : level; }
}  // namespace

// --- lab ---------------------------------------------------------------------------------------

Json ProducePlaceData::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["canBuy"] = canBuy;
  j["isBought"] = isBought;
  j["remainPrice"] = remainPrice;
  j["speedLevel"] = speedLevel;
  j["placesLevel"] = placesLevel;
  return j;
}

void ProducePlaceData::ReadFrom(const Json& j) {
  Read(j, "id", id);
  Read(j, "canBuy", canBuy);
  Read(j, "isBought", isBought);
  Read(j, "remainPrice", remainPrice);
  Read(j, "speedLevel", speedLevel);
  Read(j, "placesLevel", placesLevel);
  // Raising the level here also gets it reported: a stored -2 becomes 0, ToJson writes 0,
  // ChangedFields finds the difference and the stored text is backed up.
  speedLevel = LevelAtLeastZero(speedLevel);
  placesLevel = LevelAtLeastZero(placesLevel);
}

UserData::UserData(engine::PreferenceStore& store, std::string key, const Config& config)
    : userDataPrefsKey(std::move(key)), store_(store) {
  // Missing and Replaced both go on below. ReadFrom was not called in either case, so the other
  // members still hold their defaults. The parameter was moved from above, so the member supplies
  // the key.
  if (LoadStoredRecord(store_, userDataPrefsKey, *this) == StoredRecordState::Loaded) return;
  softMoney = config.initSoftMoney;
  Save();
}

ProducePlaceData* UserData::ProducePlaceDataById(const std::string& id) {
  // The explicit return type makes the lambda hand back a reference; without it each comparison
  // would copy the id string. The result points into producePlacesData, so adding or removing
  // entries can leave it dangling.
  return FirstMatch(producePlacesData, id, [](const ProducePlaceData& d) -> const std::string& { return d.id; });
}

const ProducePlaceData* UserData::ProducePlaceDataById(const std::string& id) const {
  return FirstMatch(producePlacesData, id, [](const ProducePlaceData& d) -> const std::string& { return d.id; });
}

Json UserData::ToJson() const {
  Json places = Json::array();
  // Keeps the vector's order, which ChangedFields depends on: it compares stored and written lists
  // index by index.
  for (const auto& place : producePlacesData) places.push_back(place.ToJson());
  Json j = Json::object();
  j["softMoney"] = softMoney;
  j["stackLevel"] = stackLevel;
  j["rocketLevel"] = rocketLevel;
  j["producePlacesData"] = std::move(places);
  j["rocketLaunchesAmount"] = rocketLaunchesAmount;
  return j;
}

void UserData::ReadFrom(const Json& j) {
  Read(j, "softMoney", softMoney);
  Read(j, "stackLevel", stackLevel);
  Read(j, "rocketLevel", rocketLevel);
  Read(j, "producePlacesData", producePlacesData);
  Read(j, "rocketLaunchesAmount", rocketLaunchesAmount);
  // Only the levels are raised to 0; a negative softMoney or rocketLaunchesAmount is left as read.
  stackLevel = LevelAtLeastZero(stackLevel);
  rocketLevel = LevelAtLeastZero(rocketLevel);
}

void UserData::Save() { SaveStoredObject(store_, userDataPrefsKey, ToJson()); }

RocketData::RocketData(engine::PreferenceStore& store, std::string key) : rocketDataPrefsKey(std::move(key)), store_(store) {
  // The result isn't needed: if nothing was loaded, the member initialisers already form a valid
  // new rocket.
  LoadStoredRecord(store_, rocketDataPrefsKey, *this);
}

// Leaves income and playerTiles alone, and the stored record keeps the old values until Save is
// called.
void RocketData::ClearRocketParameters() {
  distance = 1.0f;
  radius = 1.0f;
  damage = 1.0f;
}

Json RocketData::ToJson() const {
  Json j = Json::object();
  j["distance"] = FloatToJson(distance);
  j["radius"] = FloatToJson(radius);
  j["damage"] = FloatToJson(damage);
  j["income"] = income;
  j["playerTiles"] = playerTiles;
  return j;
}

void RocketData::ReadFrom(const Json& j) {
  Read(j, "distance", distance);
  Read(j, "radius", radius);
  Read(j, "damage", damage);
  Read(j, "income", income);
  Read(j, "playerTiles", playerTiles);
}

void RocketData::Save() { SaveStoredObject(store_, rocketDataPrefsKey, ToJson()); }

// --- map ---------------------------------------------------------------------------------------

Json CityData::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["isOccupated"] = isOccupated;
  j["hp"] = hp;
  return j;
}

void CityData::ReadFrom(const Json& j) {
  Read(j, "id", id);
  Read(j, "isOccupated", isOccupated);
  Read(j, "hp", hp);
}

Json LaboratoryData::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["isSelected"] = isSelected;
  j["isOccupated"] = isOccupated;
  j["hp"] = hp;
  return j;
}

void LaboratoryData::ReadFrom(const Json& j) {
  Read(j, "id", id);
  Read(j, "isSelected", isSelected);
  Read(j, "isOccupated", isOccupated);
  Read(j, "hp", hp);
}

GlobalMapGameStorage::GlobalMapGameStorage(engine::PreferenceStore& store, std::string key, const GlobalGameConfig& config)
    : userDataPrefsKey(std::move(key)), store_(store) {
  // A loaded map ignores the config altogether, so a city added to the config later does not
  // appear in an existing save, and changed hp values do not reach it.
  if (LoadStoredRecord(store_, userDataPrefsKey, *this) == StoredRecordState::Loaded) return;
  // The braces fill the entry by position, so these values depend on the order in which CityData,
  // and LaboratoryData below, take them.
  for (const auto& city : config.cities) citiesData.push_back(CityData{city.id, false, city.hp});
  for (const auto& lab : config.laboratories) laboratoriesData.push_back(LaboratoryData{lab.id, false, false, lab.hp});
  baseIndex = config.baseIndex;
  Save();
}

CityData* GlobalMapGameStorage::CityDataForId(int id) {
  // Points into citiesData, so the result must not be kept across a change in the number of
  // cities.
  return FirstMatch(citiesData, id, [](const CityData& d) { return d.id; });
}

LaboratoryData* GlobalMapGameStorage::LaboratoryDataForId(int id) {
  return FirstMatch(laboratoriesData, id, [](const LaboratoryData& d) { return d.id; });
}

Json GlobalMapGameStorage::ToJson() const {
  Json cities = Json::array();
  for (const auto& city : citiesData) cities.push_back(city.ToJson());
  Json labs = Json::array();
  for (const auto& lab : laboratoriesData) labs.push_back(lab.ToJson());
  Json j = Json::object();
  j["citiesData"] = std::move(cities);
  j["laboratoriesData"] = std::move(labs);
  j["baseIndex"] = baseIndex;
  return j;
}

void GlobalMapGameStorage::ReadFrom(const Json& j) {
  Read(j, "citiesData", citiesData);
  Read(j, "laboratoriesData", laboratoriesData);
  Read(j, "baseIndex", baseIndex);
}

void GlobalMapGameStorage::Save() { SaveStoredObject(store_, userDataPrefsKey, ToJson()); }

}  // namespace game
