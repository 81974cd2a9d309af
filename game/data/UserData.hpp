#pragma once
// The player's progress outside the map, stored as JSON under the key its owner gives ("userData").
// Loaded by each scene when it opens; changed in place by the scene's objects, which call Save.
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/Config.hpp"

namespace game {

struct ProducePlaceData {
  std::string id;
  bool canBuy = false;
  bool isBought = false;
  int remainPrice = 0;
  int speedLevel = 0;
  int placesLevel = 0;

  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);
};

class UserData {
 public:
  // Loads the record stored under the key; a first start (or an unreadable text) takes the
  // configured starting money and is saved at once. A loaded record is not written back.
  UserData(engine::PreferenceStore& store, std::string userDataPrefsKey, const Config& config);

  // First entry with exactly that id, or null.
  ProducePlaceData* ProducePlaceDataById(const std::string& id);
  const ProducePlaceData* ProducePlaceDataById(const std::string& id) const;

  // Stores the record under its key and saves the store at once.
  void Save();
  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);

  int softMoney = 0;
  int stackLevel = 0;
  int rocketLevel = 0;
  std::vector<ProducePlaceData> producePlacesData;
  int rocketLaunchesAmount = 0;
  std::string userDataPrefsKey;  // not stored

 private:
  engine::PreferenceStore& store_;
};

// Money after adding amount (which may be negative), held within the 32-bit range instead of
// wrapping round.
inline int AddMoney(int money, long long amount) {
  const long long sum = static_cast<long long>(money) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
// Money earned for a float amount of something at a price per unit, truncated, within the range.
inline long long MoneyFor(float amount, float perUnit) {
  const double money = static_cast<double>(amount) * static_cast<double>(perUnit);
  if (!(money > -2e18 && money < 2e18)) return money > 0 ? std::numeric_limits<int>::max() : 0;
  return static_cast<long long>(money);
}

}  // namespace game
