#include "app/PageProbe.hpp"

namespace app {

void ExposeToPage(const std::shared_ptr<engine::Engine>&) {}

}  // namespace app
