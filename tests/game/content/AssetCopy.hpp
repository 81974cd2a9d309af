/*
 * Gives a test a private folder of asset files that it can damage without touching the shipped
 * ones; Edit changes one file in place and Reset brings all of them back.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/Json.hpp"
#include "tests/engine/services/TempFile.hpp"

namespace testing_support {

// A copy of the shipped assets in which one file can be changed.
class AssetCopy {
 public:
  AssetCopy() : temp_("assets") { Reset(); }
  // Deletes first, so files a test added disappear too.
  void Reset() const {
    std::filesystem::remove_all(folder());
    std::filesystem::copy(MB_ASSETS_DIR, folder(), std::filesystem::copy_options::recursive);
  }
  std::string folder() const { return temp_.path(); }
  std::string File(const std::string& name) const { return folder() + "/" + name; }
  void Edit(const std::string& name, const std::function<void(engine::json::Json&)>& change) const {
    std::string error;
    auto root = engine::json::ParseFile(File(name), error);
    // On a parse failure Edit returns here, before the file is overwritten.
    ASSERT_TRUE(root.has_value()) << error;
    change(*root);
    std::ofstream(File(name)) << root->dump(2);
  }

 private:
  testing_support::TempFile temp_;
};

}  // namespace testing_support
