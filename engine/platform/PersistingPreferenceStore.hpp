#pragma once
// The profile's preference store, with every successful Save also kept beyond the page: after it,
// the profile folder goes to the browser's storage (PersistProfile; nothing more on the desktop).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Profile.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace engine {

class PersistingPreferenceStore : public PreferenceStore {
 public:
  explicit PersistingPreferenceStore(std::unique_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}

  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return inner_->GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { inner_->SetString(key, value); }
  void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  std::vector<std::string> Keys() const override { return inner_->Keys(); }
  StoreHealth health() const override { return inner_->health(); }
  bool Save() override {
    if (!inner_->Save()) return false;
    PersistProfile();
    return true;
  }

 private:
  std::unique_ptr<PreferenceStore> inner_;
};

}  // namespace engine
