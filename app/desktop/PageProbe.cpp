/*
 * Answers the page hooks where there is no web page.
 */
#include "app/PageProbe.hpp"

namespace app {

void ExposeToPage(const std::shared_ptr<engine::Engine>&) {}

bool OptionsComeFromThePage() { return false; }

void ShowOnPage(const std::string&) {}

}  // namespace app
