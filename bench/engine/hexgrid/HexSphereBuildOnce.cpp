// Builds the tile sphere in this fresh process and prints how long the first (cold) build took,
// with the median of a few more: {"divisions": 64, "tiles": 40962, "firstMs": ..., "medianMs": ...}
// Usage: hexsphere-build-once DIVISIONS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/hexgrid/HexSphere.hpp"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 0;
  if (n <= 0) {
    std::fprintf(stderr, "usage: hexsphere-build-once DIVISIONS\n");
    return 2;
  }
  std::vector<double> times;
  int tiles = 0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const engine::HexSphere sphere(n);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    tiles = sphere.TileCount();
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());
  std::printf("{\"divisions\": %d, \"tiles\": %d, \"firstMs\": %.4f, \"medianMs\": %.4f}\n", n, tiles, first,
              times[times.size() / 2]);
  return 0;
}
