/*
 * Puts actions, visibility and text into widgets. Number text is made by trying growing precision
 * until it reads back as the same float, and both formatting functions share FormatInto, one
 * returning a new string and the other reusing a static buffer.
 */
#include "game/ui/ViewBinding.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"

namespace game {

void BindAction(engine::ui::Button& button, const Action& action) {
  button.RemoveAllListeners();
  if (action) button.AddListener(action);
}

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

std::string Digits(int value) { return std::to_string(value); }

std::string GeneralNumber(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Zero has no finite logarithm for the exponent below; negative zero compares equal and also
  // gives "0".
  if (value == 0.0f) return "0";
  char buffer[64];
  // Nine significant digits are enough to tell any two floats apart, so the loop ends through the
  // break.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) != value) continue;
    // The shortest digits found: write them without an exponent.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(std::strtod(buffer, nullptr)))));
    // For 2.5 two digits suffice and the exponent is 0, giving 1 decimal; for 1200 the exponent is
    // 3, so 2 - 1 - 3 is raised to 0 and the text is "1200".
    const int decimals = std::max(0, digits - 1 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    break;
  }
  std::string text(buffer);
  for (char& c : text) {
    if (c == ',') c = '.';  // whatever the C locale says
  }
  // Relies on the comma replacement above. Without a point the zeros belong to the integer, as in
  // "1200", and must stay.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

namespace {
void FormatInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
  out.clear();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      // A placeholder without an argument is copied as it stands: "{0}/{1}" with the single
      // argument "3" gives "3/{1}".
      if (index < args.size()) {
        out += *(args.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
}
}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  FormatInto(out, pattern, args);
  return out;
}

void SetFormattedText(engine::ui::Label& label, std::string_view pattern, std::initializer_list<std::string_view> args) {
  static std::string text;  // the game's one thread sets every label
  FormatInto(text, pattern, args);
  label.SetText(text);
}

}  // namespace game
