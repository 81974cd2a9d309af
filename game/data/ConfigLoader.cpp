#include "game/data/ConfigLoader.hpp"

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace game {

using engine::json::Json;

namespace {

// Walks one designer file, remembering the first problem with the path of the field it concerns.
class Reader {
 public:
  explicit Reader(std::string fileName) : fileName_(std::move(fileName)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(const std::string& path, const std::string& message) {
    if (ok()) error_ = fileName_ + ": " + (path.empty() ? "" : path + ": ") + message;
  }

  // Required fields report their absence; optional ones keep the value they have.
  template <class T>
  void Field(const Json& object, const std::string& path, const char* key, T& out, bool required = true) {
    const std::string fieldPath = path.empty() ? key : path + "." + key;
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) Fail(fieldPath, "missing");
      return;
    }
    Value(*it, fieldPath, out);
  }

  void Value(const Json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) return Fail(path, "must be true or false");
    out = v.get<bool>();
  }
  void Value(const Json& v, const std::string& path, int& out) {
    const double number = v.is_number() ? v.get<double>() : std::nan("");
    if (!v.is_number() || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
      return Fail(path, "must be a whole number");
    }
    out = static_cast<int>(number);
  }
  void Value(const Json& v, const std::string& path, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(path, "must be a number");
    out = static_cast<float>(v.get<double>());
  }
  void Value(const Json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) return Fail(path, "must be a text");
    out = v.get<std::string>();
  }
  void Value(const Json& v, const std::string& path, ProductType& out) {
    int number = 0;
    Value(v, path, number);
    if (!ok()) return;
    if (!IsKnownProductType(number)) return Fail(path, "is not a product kind (" + std::to_string(number) + ")");
    out = static_cast<ProductType>(number);
  }
  void Value(const Json& v, const std::string& path, engine::Color& out) {
    if (!Object(v, path)) return;
    Field(v, path, "r", out.r);
    Field(v, path, "g", out.g);
    Field(v, path, "b", out.b);
    Field(v, path, "a", out.a);
  }
  template <class T>
  void Value(const Json& v, const std::string& path, std::vector<T>& out) {
    if (!v.is_array()) return Fail(path, "must be a list");
    out.clear();
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      T item{};
      Value(v[i], path + "[" + std::to_string(i) + "]", item);
      out.push_back(std::move(item));
    }
  }
  // Records: each has a Read function below.
  template <class T>
  auto Value(const Json& v, const std::string& path, T& out) -> decltype(ReadRecord(*this, v, path, out)) {
    if (Object(v, path)) ReadRecord(*this, v, path, out);
  }

  bool Object(const Json& v, const std::string& path) {
    if (v.is_object()) return true;
    Fail(path, "must be an object");
    return false;
  }

  // A level table needs its entry 0, where every player starts.
  template <class T>
  void NotEmpty(const std::vector<T>& table, const std::string& path) {
    if (ok() && table.empty()) Fail(path, "needs at least the entry of level 0");
  }

 private:
  std::string fileName_;
  std::string error_;
};

std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

void ReadRecord(Reader& r, const Json& v, const std::string& path, StackLevelItem& out) {
  r.Field(v, path, "softPrice", out.softPrice);
  r.Field(v, path, "stackAmount", out.stackAmount);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, CharacterConfig& out) {
  r.Field(v, path, "speed", out.speed);
  r.Field(v, path, "upgradeIcon", out.upgradeIcon, false);
  r.Field(v, path, "upgradeName", out.upgradeName, false);
  r.Field(v, path, "stackLevelItems", out.stackLevelItems);
  r.NotEmpty(out.stackLevelItems, Join(path, "stackLevelItems"));
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, PriceItem& out) {
  r.Field(v, path, "type", out.type);
  r.Field(v, path, "amount", out.amount);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, Price& out) {
  r.Field(v, path, "items", out.items);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, SpeedLevelItem& out) {
  r.Field(v, path, "softPrice", out.softPrice);
  r.Field(v, path, "produceDuration", out.produceDuration);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, ProductPlacesLevelItem& out) {
  r.Field(v, path, "softPrice", out.softPrice);
  r.Field(v, path, "placesAmount", out.placesAmount);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, ProducePlaceConfig& out) {
  r.Field(v, path, "id", out.id);
  if (r.ok() && out.id.empty()) r.Fail(Join(path, "id"), "must not be empty");
  r.Field(v, path, "placePrefab", out.placePrefab, false);
  r.Field(v, path, "needToBeBoughtFirstIds", out.needToBeBoughtFirstIds, false);
  r.Field(v, path, "softPrice", out.softPrice);
  r.Field(v, path, "showInUpgradeWindow", out.showInUpgradeWindow, false);
  r.Field(v, path, "name", out.name, false);
  r.Field(v, path, "icon", out.icon, false);
  r.Field(v, path, "produceProductType", out.produceProductType, false);
  r.Field(v, path, "pricePerItem", out.pricePerItem, false);
  r.Field(v, path, "speedLevelItems", out.speedLevelItems);
  r.NotEmpty(out.speedLevelItems, Join(path, "speedLevelItems"));
  r.Field(v, path, "placesLevelItems", out.placesLevelItems);
  r.NotEmpty(out.placesLevelItems, Join(path, "placesLevelItems"));
  r.Field(v, path, "isRocketUpgrade", out.isRocketUpgrade, false);
  r.Field(v, path, "rocketLevel", out.rocketLevel, false);
  r.Field(v, path, "canUseWorkers", out.canUseWorkers, false);
  r.Field(v, path, "necessaryWorkersAmount", out.necessaryWorkersAmount, false);
  r.Field(v, path, "animationBoolName", out.animationBoolName, false);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, CityConfig& out) {
  r.Field(v, path, "id", out.id);
  r.Field(v, path, "hp", out.hp);
  r.Field(v, path, "reward", out.reward);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, LaboratoryConfig& out) {
  r.Field(v, path, "id", out.id);
  r.Field(v, path, "hp", out.hp);
  r.Field(v, path, "reward", out.reward);
  r.Field(v, path, "laboratorySceneName", out.laboratorySceneName);
  if (r.ok() && out.laboratorySceneName.empty()) r.Fail(Join(path, "laboratorySceneName"), "must not be empty");
}

bool Finish(const Reader& r, std::string& error) {
  if (!r.ok()) error = r.error();
  return r.ok();
}

bool ReadFile(const std::string& path, Json& out, std::string& error) {
  auto parsed = engine::json::ParseFile(path, error);
  if (parsed) out = std::move(*parsed);
  return parsed.has_value();
}

}  // namespace

bool ReadConfig(const Json& root, const std::string& fileName, Config& out, std::string& error) {
  Reader r(fileName);
  Config config;
  if (r.Object(root, "")) {
    r.Field(root, "", "initSoftMoney", config.initSoftMoney);
    r.Field(root, "", "characterConfig", config.characterConfig);
    r.Field(root, "", "producePlaceConfigs", config.producePlaceConfigs);
  }
  for (const char* id : {kRocketPlaceId, kOilFactoryPlaceId, kFuelFactoryPlaceId}) {
    if (r.ok() && !ConfigsService(config).ProducePlaceConfigFor(id)) {
      r.Fail("producePlaceConfigs", std::string("needs the place \"") + id + "\"");
    }
  }
  if (!Finish(r, error)) return false;
  out = std::move(config);
  return true;
}

bool ReadGlobalGameConfig(const Json& root, const std::string& fileName, GlobalGameConfig& out, std::string& error) {
  Reader r(fileName);
  GlobalGameConfig config;  // a field the file leaves out keeps its default
  if (r.Object(root, "")) {
    r.Field(root, "", "showHexIndex", config.showHexIndex, false);
    r.Field(root, "", "radiusFactor", config.radiusFactor, false);
    r.Field(root, "", "distanceFactor", config.distanceFactor, false);
    r.Field(root, "", "damageFactor", config.damageFactor, false);
    r.Field(root, "", "moneyPerHex", config.moneyPerHex, false);
    r.Field(root, "", "minimumDistance", config.minimumDistance, false);
    r.Field(root, "", "minimumRadius", config.minimumRadius, false);
    r.Field(root, "", "additionalRadius", config.additionalRadius, false);
    r.Field(root, "", "playerColor", config.playerColor, false);
    r.Field(root, "", "sphereAimFactor", config.sphereAimFactor, false);
    r.Field(root, "", "uiAimFactor", config.uiAimFactor, false);
    r.Field(root, "", "uiAimDotsFactor", config.uiAimDotsFactor, false);
    r.Field(root, "", "fogDistanceFactor", config.fogDistanceFactor, false);
    r.Field(root, "", "baseIndex", config.baseIndex, false);
    r.Field(root, "", "cities", config.cities, false);
    r.Field(root, "", "laboratories", config.laboratories, false);
  }
  if (!Finish(r, error)) return false;
  out = std::move(config);
  return true;
}

bool LoadConfigFile(const std::string& path, Config& out, std::string& error) {
  Json root;
  return ReadFile(path, root, error) && ReadConfig(root, path, out, error);
}

bool LoadGlobalGameConfigFile(const std::string& path, GlobalGameConfig& out, std::string& error) {
  Json root;
  return ReadFile(path, root, error) && ReadGlobalGameConfig(root, path, out, error);
}

}  // namespace game
