// The shipped designer files with some of their numbers changed to what a designer's typo or a
// damaged download brings (huge, negative, zero, beyond a float, the wrong kind): a file is either
// refused with a message naming it, or every number it holds lies within its range. The input
// chooses which leaves change and to what; the text around them stays valid JSON, so the loader's
// checks are reached on every run rather than the JSON parser's.
#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.hpp"
#include "game/data/ConfigLoader.hpp"
#include "game/data/ConfigRanges.hpp"

namespace {

using engine::json::Json;

struct Leaf {
  Json::json_pointer pointer;
  std::string field;  // the path with list positions left out, as the range tables name it
};

void CollectLeaves(const Json& value, const Json::json_pointer& pointer, const std::string& field,
                   std::vector<Leaf>& out) {
  if (value.is_object()) {
    for (const auto& [key, child] : value.items()) {
      CollectLeaves(child, pointer / key, field.empty() ? key : field + "." + key, out);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) CollectLeaves(value[i], pointer / i, field + "[]", out);
  } else if (value.is_number()) {
    out.push_back({pointer, field});
  }
}

struct DesignerFile {
  const char* name;
  Json root;
  std::vector<Leaf> leaves;
  std::function<bool(const Json&, std::string&)> read;
  const game::FieldRange* (*rangeFor)(const std::string&);
};

DesignerFile Load(const char* name, std::function<bool(const Json&, std::string&)> read,
                  const game::FieldRange* (*rangeFor)(const std::string&)) {
  std::string error;
  auto root = engine::json::ParseFile(std::string(MB_ASSETS_DIR) + "/config/" + name, error);
  if (!root) fuzzing::Broken("the shipped file reads", error);
  DesignerFile file{name, std::move(*root), {}, std::move(read), rangeFor};
  CollectLeaves(file.root, Json::json_pointer(), "", file.leaves);
  return file;
}

std::vector<DesignerFile>& Files() {
  static std::vector<DesignerFile> files = [] {
    std::vector<DesignerFile> list;
    list.push_back(Load(
        "GameConfig.json",
        [](const Json& root, std::string& error) {
          game::Config config;
          return game::ReadConfig(root, "GameConfig.json", config, error);
        },
        game::GameConfigRange));
    list.push_back(Load(
        "GlobalGameConfig.json",
        [](const Json& root, std::string& error) {
          game::GlobalGameConfig config;
          return game::ReadGlobalGameConfig(root, "GlobalGameConfig.json", config, error);
        },
        game::GlobalGameConfigRange));
    return list;
  }();
  return files;
}

Json HostileValue(FuzzedDataProvider& input) {
  static const Json kValues[] = {
      0,   -1,      1,     -1000000,      1692,          1691,  2147483647, 2147483648u, -2147483648ll - 1,
      1e7, 1e39,    -1e39, 3.4028235e38,  3.4e38,        1e-45, 0.001,      0.5,         -0.5,
      "5", nullptr, true,  Json::array(), Json::object()};
  if (input.ConsumeBool()) return kValues[input.ConsumeIntegralInRange<size_t>(0, std::size(kValues) - 1)];
  if (input.ConsumeBool()) return input.ConsumeIntegral<std::int64_t>();
  const double number = input.ConsumeFloatingPoint<double>();
  return std::isfinite(number) ? Json(number) : Json(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  DesignerFile& file = Files()[input.ConsumeIntegralInRange<size_t>(0, Files().size() - 1)];
  Json root = file.root;
  const int changes = input.ConsumeIntegralInRange<int>(1, 4);
  for (int i = 0; i < changes && !file.leaves.empty(); ++i) {
    const Leaf& leaf = file.leaves[input.ConsumeIntegralInRange<size_t>(0, file.leaves.size() - 1)];
    root[leaf.pointer] = HostileValue(input);
  }
  std::string error;
  if (!file.read(root, error)) {
    if (error.rfind(file.name, 0) != 0) fuzzing::Broken("an error names the file", error);
    return 0;
  }
  // Taken: every number is one its field may hold.
  for (const Leaf& leaf : file.leaves) {
    const Json& value = root[leaf.pointer];
    const game::FieldRange* range = file.rangeFor(leaf.field);
    if (!range) continue;  // a kind of product, checked by kind
    const auto number = engine::json::FiniteOf(value);
    if (!number || *number < range->least || *number > range->most) {
      fuzzing::Broken("a taken file holds only numbers within their ranges", leaf.field + " = " + value.dump());
    }
  }
  return 0;
}
