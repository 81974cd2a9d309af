#pragma once
// "Busy Lab": the hand-placed lab in full swing, for pictures and the frame benchmark. All four
// buildings produce (a helper takes each product away and tops the inputs up again), a helper
// worker mines each deposit, the player's worker walks in a circle beside the fuel factory with a
// stack of twenty, and fifty loose products lie about.
namespace engine {
class Engine;
}

namespace app {

inline const char* const kBusyLabScene = "Busy Lab";
inline constexpr int kBusyLabStack = 20;
inline constexpr int kBusyLabLooseProducts = 50;

void RegisterBusyLab(engine::Engine& engine);

}  // namespace app
