// Any text stored under "rocketData".
#include "fuzz/FuzzSupport.hpp"
#include "game/data/RocketData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The factory runs twice on one store, so the second record starts from what the first one
  // saved.
  fuzzing::CheckRecordRoundTrip("rocketData", fuzzing::Text(data, size),
                                [](engine::PreferenceStore& store) { return game::RocketData(store, "rocketData"); });
  return 0;
}
