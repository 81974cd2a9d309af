/*
 * Turns designer files in JSON into the game's configuration structs and refuses a file with any
 * problem as a whole. Each public read function fills a local struct through a Reader: Field finds
 * a key, the Value overload for its type checks it, and records lead on to a ReadRecord that calls
 * Field again. The path grows along the way and serves both the error text and the lookup of a
 * number's allowed range. The Reader keeps only the first problem, and the caller's struct is
 * replaced only when there was none.
 */
#include "game/data/ConfigLoader.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "game/data/ConfigRanges.hpp"

namespace game {

using engine::json::Json;

namespace {

// Walks one designer file, remembering the first problem with the path of the field it concerns.
class Reader {
 public:
  using RangeFor = const FieldRange* (*)(const std::string& field);
  Reader(std::string fileName, RangeFor rangeFor) : fileName_(std::move(fileName)), rangeFor_(rangeFor) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(const std::string& path, const std::string& message) {
    // Later problems are dropped, since reading goes on after a failure and may report its
    // consequences. A message reads like "lab.json: lots[2].id: missing"; a problem of the whole
    // file has an empty path and leaves that part out.
    if (ok()) error_ = fileName_ + ": " + (path.empty() ? "" : path + ": ") + message;
  }

  // Required fields report their absence; optional ones keep the value they have.
  template <class T>
  void Field(const Json& object, const std::string& path, const char* key, T& out, bool required = true) {
    // For "cities[2]" and "hp" this gives "cities[2].hp"; at the top level the key stands alone.
    // InRange looks limits up by this text, so its form must match the names in the range tables.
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
    // The range is tested first, so a number outside it is reported with its limits rather than by
    // Whole.
    if (!InRange(v, path)) return;
    Whole(v, path, out);
  }
  void Value(const Json& v, const std::string& path, float& out) {
    if (!InRange(v, path)) return;
    const auto number = engine::json::FloatOf(v);
    if (!number) return Fail(path, "must be a number");
    out = *number;
  }
  void Value(const Json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) return Fail(path, "must be a text");
    out = v.get<std::string>();
  }
  void Value(const Json& v, const std::string& path, ProductType& out) {
    int number = 0;
    // A product kind skips InRange and needs no entry in the range tables; IsKnownProductType
    // decides instead. Testing ok() before it keeps the starting 0 from being judged as a kind
    // when Whole has failed.
    Whole(v, path, number);
    if (!ok()) return;
    if (!IsKnownProductType(number)) return Fail(path, "is not a product kind (" + std::to_string(number) + ")");
    out = static_cast<ProductType>(number);
  }
  // A point on or over the ground: x and z, and y where it is not on the ground.
  void Value(const Json& v, const std::string& path, engine::Vector3& out) {
    if (!Object(v, path)) return;
    Field(v, path, "x", out.x);
    // Left out, y keeps the value out already had.
    Field(v, path, "y", out.y, false);
    Field(v, path, "z", out.z);
  }
  // An extent on the ground: width along x, depth along z.
  void Value(const Json& v, const std::string& path, engine::Vector2& out) {
    if (!Object(v, path)) return;
    Field(v, path, "width", out.x);
    Field(v, path, "depth", out.y);
  }
  void Value(const Json& v, const std::string& path, engine::Color& out) {
    if (!Object(v, path)) return;
    Field(v, path, "r", out.r);
    Field(v, path, "g", out.g);
    Field(v, path, "b", out.b);
    Field(v, path, "a", out.a);
  }
  // A list in the file replaces the defaults rather than adding to them. Each item starts from its
  // type's defaults, so optional fields of a record need no reset, and the loop ends at the first
  // problem. The position goes into the path: the third lot is "lots[2]".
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
    // The return type removes this overload for types no ReadRecord takes, so numbers, texts and
    // lists go to the ones above. The ReadRecord functions may stand below because the call is
    // looked up when the template is used, through the namespaces of its arguments. A new record
    // type is read as soon as it has a ReadRecord in this namespace.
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
  void Whole(const Json& v, const std::string& path, int& out) {
    const auto number = engine::json::IntegerOf(v);
    // The limits are tested before the cast, which would otherwise change the number: 3000000000
    // does not fit an int and is refused.
    if (!number || !engine::json::IsWhole(v) || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
      return Fail(path, "must be a whole number");
    }
    out = static_cast<int>(*number);
  }

  // A number of the field's range; every number a designer file holds has one.
  bool InRange(const Json& v, const std::string& path) {
    // Positions are taken out so that one range entry serves each element of a list. A number
    // field without an entry is refused, so a new one needs its range added before a file can hold
    // it.
    const FieldRange* range = rangeFor_(WithoutPositions(path));
    if (!range) {
      Fail(path, "is not a field this file may hold a number in");
      return false;
    }
    const auto number = engine::json::FiniteOf(v);
    if (!number) {
      Fail(path, range->whole ? "must be a whole number" : "must be a number");
      return false;
    }
    if (*number < range->least || *number > range->most) {
      Fail(path, v.dump() + " is out of range (" + RangeText(*range) + ")");
      return false;
    }
    return true;
  }

  // "cities[3].hp" -> "cities[].hp"
  static std::string WithoutPositions(const std::string& path) {
    std::string out;
    bool inBrackets = false;
    for (char c : path) {
      if (c == '[') inBrackets = true;
      // Brackets are copied and what stands between them is dropped, so "lots[12].x" and
      // "lots[3].x" both become "lots[].x".
      if (!inBrackets || c == '[' || c == ']') out += c;
      if (c == ']') inBrackets = false;
    }
    return out;
  }

  std::string fileName_;
  RangeFor rangeFor_;
  std::string error_;
};

// Builds the path as Field does, for checks made after a field was read, so both name it alike.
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
  if (v.contains("needToBeBoughtFirstIds")) {
    // The key is refused instead of ignored, so an order of purchase written here cannot be lost
    // unnoticed. needToBeBoughtFirstIds stays empty after this read.
    r.Fail(Join(path, "needToBeBoughtFirstIds"), "is set in the lab layouts (the \"unlocks\" of the lots that open it)");
  }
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
  // Only an empty name is refused here; whether a scene answers to it is not looked at.
  if (r.ok() && out.laboratorySceneName.empty()) r.Fail(Join(path, "laboratorySceneName"), "must not be empty");
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, LotLayout& out) {
  r.Field(v, path, "id", out.id);
  if (r.ok() && out.id.empty()) r.Fail(Join(path, "id"), "must not be empty");
  r.Field(v, path, "x", out.x);
  r.Field(v, path, "z", out.z);
  r.Field(v, path, "rotation", out.rotation, false);
  r.Field(v, path, "spendMoneyPerSpawn", out.spendMoneyPerSpawn, false);
  r.Field(v, path, "cooldown", out.cooldown, false);
  r.Field(v, path, "needCharacterStop", out.needCharacterStop, false);
  r.Field(v, path, "isBoughtOnStart", out.isBoughtOnStart, false);
  // The ids are only read as texts here, since a lot may unlock one further down the list;
  // CheckLayoutIds compares them once the lots are complete.
  r.Field(v, path, "unlocks", out.unlocks, false);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, ArmLayout& out) {
  r.Field(v, path, "prefab", out.prefab);
  r.Field(v, path, "lotId", out.lotId);
  r.Field(v, path, "distributorPlaceId", out.distributorPlaceId);
  r.Field(v, path, "consumerPlaceId", out.consumerPlaceId);
  r.Field(v, path, "productType", out.productType);
  r.Field(v, path, "beltEndInConsumer", out.beltEndInConsumer);
  r.Field(v, path, "pickInDistributor", out.pickInDistributor);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, PropLayout& out) {
  r.Field(v, path, "kind", out.kind);
  r.Field(v, path, "x", out.x);
  r.Field(v, path, "z", out.z);
  r.Field(v, path, "rotation", out.rotation, false);
  r.Field(v, path, "scale", out.scale, false);
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, CameraFraming& out) {
  r.Field(v, path, "pitch", out.pitch);
  r.Field(v, path, "distance", out.distance);
  r.Field(v, path, "size", out.size);
  if (r.ok() && out.size <= 0.0f) r.Fail(Join(path, "size"), "must be above 0");
  r.Field(v, path, "workerHeight", out.workerHeight, false);
  // workerHeight is optional, but its default goes through this test as well and must lie strictly
  // between 0 and 1.
  if (r.ok() && (out.workerHeight <= 0.0f || out.workerHeight >= 1.0f)) {
    r.Fail(Join(path, "workerHeight"), "must be above 0 and below 1");
  }
}

void ReadRecord(Reader& r, const Json& v, const std::string& path, LabLook& out) {
  r.Field(v, path, "grass", out.grass, false);
  r.Field(v, path, "yard", out.yard, false);
  r.Field(v, path, "sky", out.sky, false);
  r.Field(v, path, "fence", out.fence, false);
  // The default is tested too when the file names no fence. A new kind of fence has to be added
  // both to this test and to the message.
  if (r.ok() && out.fence != "rails" && out.fence != "pickets" && out.fence != "wall" && out.fence != "hedge" &&
      out.fence != "mesh") {
    r.Fail(Join(path, "fence"), "\"" + out.fence + "\" is none of rails, pickets, wall, hedge, mesh");
  }
  r.Field(v, path, "fenceColor", out.fenceColor, false);
  r.Field(v, path, "sun", out.sun, false);
  r.Field(v, path, "sunIntensity", out.sunIntensity, false);
  // Unlike workerHeight's limits, both ends are allowed: 0 and 2 pass this test, 2.1 fails.
  if (r.ok() && (out.sunIntensity < 0.0f || out.sunIntensity > 2.0f)) {
    r.Fail(Join(path, "sunIntensity"), "must be from 0 to 2");
  }
  r.Field(v, path, "ambient", out.ambient, false);
}

// Ids a layout names: its lots are unique, and unlocks and arms name lots of the same layout.
void CheckLayoutIds(Reader& r, const LabLayout& layout) {
  for (size_t i = 0; i < layout.lots.size() && r.ok(); ++i) {
    const LotLayout& lot = layout.lots[i];
    const std::string path = "lots[" + std::to_string(i) + "]";
    // LotFor answers with one lot for an id, so when two lots share an id, one of them gets an
    // address other than its own.
    if (layout.LotFor(lot.id) != &lot) r.Fail(path + ".id", "\"" + lot.id + "\" is already a lot of this lab");
    for (size_t k = 0; k < lot.unlocks.size() && r.ok(); ++k) {
      if (!layout.LotFor(lot.unlocks[k])) {
        r.Fail(path + ".unlocks[" + std::to_string(k) + "]", "\"" + lot.unlocks[k] + "\" is no lot of this lab");
      }
    }
  }
  for (size_t i = 0; i < layout.arms.size() && r.ok(); ++i) {
    const ArmLayout& arm = layout.arms[i];
    const std::string path = "arms[" + std::to_string(i) + "].";
    // Pairs each key with a reference to the arm's text, and the dot at the end of path lets the
    // key follow directly: "arms[1].lotId". The two place ids are looked up among the lots as
    // well, so a place without a lot in this lab is refused.
    for (const auto& [key, id] : {std::pair<const char*, const std::string&>{"lotId", arm.lotId},
                                  {"distributorPlaceId", arm.distributorPlaceId},
                                  {"consumerPlaceId", arm.consumerPlaceId}}) {
      if (r.ok() && !layout.LotFor(id)) r.Fail(path + key, "\"" + id + "\" is no lot of this lab");
    }
  }
}

bool Finish(const Reader& r, std::string& error) {
  // On success error keeps what the caller had in it.
  if (!r.ok()) error = r.error();
  return r.ok();
}

bool ReadFile(const std::string& path, Json& out, std::string& error) {
  auto parsed = engine::json::ParseFile(path, error);
  // ParseFile is handed error for its own problem; out is then left as it was.
  if (parsed) out = std::move(*parsed);
  return parsed.has_value();
}

}  // namespace

bool ReadConfig(const Json& root, const std::string& fileName, Config& out, std::string& error) {
  Reader r(fileName, GameConfigRange);
  Config config;
  if (r.Object(root, "")) {
    r.Field(root, "", "initSoftMoney", config.initSoftMoney);
    r.Field(root, "", "characterConfig", config.characterConfig);
    r.Field(root, "", "producePlaceConfigs", config.producePlaceConfigs);
  }
  // The code names these places by id, so a configuration without one of them is refused at
  // loading.
  for (const char* id : {kRocketPlaceId, kOilFactoryPlaceId, kFuelFactoryPlaceId}) {
    if (r.ok() && !ConfigsService(config).ProducePlaceConfigFor(id)) {
      r.Fail("producePlaceConfigs", std::string("needs the place \"") + id + "\"");
    }
  }
  if (!Finish(r, error)) return false;
  // Reached only without a problem, so a file refused halfway leaves the caller's configuration as
  // it was.
  out = std::move(config);
  return true;
}

bool ReadGlobalGameConfig(const Json& root, const std::string& fileName, GlobalGameConfig& out, std::string& error) {
  Reader r(fileName, GlobalGameConfigRange);
  GlobalGameConfig config;  // a field the file leaves out keeps its default
  if (r.Object(root, "")) {
    // No field is required at this level, so an empty object is accepted and gives the defaults
    // throughout.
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

bool ReadLabLayout(const Json& root, const std::string& fileName, LabLayout& out, std::string& error) {
  Reader r(fileName, LabLayoutRange);
  LabLayout layout;
  // The scene name is not read from the file, and the move at the end replaces the whole of out;
  // without this copy the name set by the caller would be lost.
  layout.sceneName = out.sceneName;
  if (r.Object(root, "")) {
    r.Field(root, "", "workerStart", layout.workerStart);
    r.Field(root, "", "yardCentre", layout.yardCentre);
    r.Field(root, "", "yardSize", layout.yardSize);
    r.Field(root, "", "binAt", layout.binAt);
    r.Field(root, "", "camera", layout.camera, false);
    r.Field(root, "", "look", layout.look, false);
    r.Field(root, "", "lots", layout.lots);
    if (r.ok() && layout.lots.empty()) r.Fail("lots", "needs at least the lot the lab starts with");
    r.Field(root, "", "arms", layout.arms, false);
    r.Field(root, "", "props", layout.props, false);
  }
  // Ids are compared only when the whole file was read, as a half-filled list of lots would make
  // good ids look unknown.
  if (r.ok()) CheckLayoutIds(r, layout);
  if (!Finish(r, error)) return false;
  out = std::move(layout);
  return true;
}

bool LoadConfigFile(const std::string& path, Config& out, std::string& error) {
  Json root;
  // The && keeps a file that could not be parsed from being read as an empty one. The path doubles
  // as the file name in messages.
  return ReadFile(path, root, error) && ReadConfig(root, path, out, error);
}

bool LoadGlobalGameConfigFile(const std::string& path, GlobalGameConfig& out, std::string& error) {
  Json root;
  return ReadFile(path, root, error) && ReadGlobalGameConfig(root, path, out, error);
}

}  // namespace game

namespace game {

bool LoadLabLayoutFile(const std::string& path, LabLayout& out, std::string& error) {
  Json root;
  // out.sceneName has to be set before the call, as ReadLabLayout carries it over.
  return ReadFile(path, root, error) && ReadLabLayout(root, path, out, error);
}

}  // namespace game
