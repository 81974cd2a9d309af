#pragma once
// Key -> text storage of the player's progress. Set changes what Get answers at once; only Save
// makes the change durable.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whether the player's progress is being kept, for the one line the game shows when it is not.
enum class StoreHealth {
  Fine,      // every save so far went to storage
  ReadOnly,  // the saves load, but nothing can be written: progress won't be kept
  Full,      // the last save failed for want of space; the next save tries again
  Failing,   // the last save failed for another reason; the next save tries again
};

// The line the player sees for a store that is not fine; empty when it is.
const char* StoreHealthMessage(StoreHealth health);

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // The stored text, or fallback when the key is absent.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key Get answers for, in sorted order.
  virtual std::vector<std::string> Keys() const = 0;
  // Writes every change since the last Save durably and at once; false when that failed (the
  // changes stay, and the next Save writes them too).
  virtual bool Save() = 0;
  virtual StoreHealth health() const { return StoreHealth::Fine; }
};

// Keeps everything in memory: tests, and a fallback when the profile can't be opened.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::vector<std::string> Keys() const override;
  bool Save() override {
    ++saveCount_;
    saved_ = values_;
    return true;
  }

  StoreHealth health() const override { return reportedHealth; }
  // A stand-in for saves that could not be opened reports ReadOnly: nothing it holds is kept.
  StoreHealth reportedHealth = StoreHealth::Fine;

  int saveCount() const { return saveCount_; }
  // What the last Save made durable.
  const std::map<std::string, std::string>& saved() const { return saved_; }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> saved_;
  int saveCount_ = 0;
};

}  // namespace engine
