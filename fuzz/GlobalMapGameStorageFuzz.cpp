// Any text stored under "globalMapGameStorage".
#include "fuzz/FuzzSupport.hpp"
#include "game/data/GlobalMapGameStorage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GlobalGameConfig config;
  // One city and one laboratory, so the stored text is read against a configuration that isn't
  // empty.
  config.cities = {{10, 5, 50}};
  config.laboratories = {{20, 12, 100, "Laboratory 2"}};
  // The lambda borrows config, which outlives both records.
  fuzzing::CheckRecordRoundTrip("globalMapGameStorage", fuzzing::Text(data, size), [&](engine::PreferenceStore& store) {
    return game::GlobalMapGameStorage(store, "globalMapGameStorage", config);
  });
  return 0;
}
