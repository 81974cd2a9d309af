// Any text stored under "userData".
#include "fuzz/FuzzSupport.hpp"
#include "game/data/UserData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::Config config;
  config.initSoftMoney = 100;
  // The lambda builds both the first record and the reloaded one from the same config, which
  // outlives them.
  fuzzing::CheckRecordRoundTrip("userData", fuzzing::Text(data, size), [&](engine::PreferenceStore& store) {
    return game::UserData(store, "userData", config);
  });
  return 0;
}
