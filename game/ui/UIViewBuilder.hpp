#pragma once
// The game's user-interface trees: the screen canvas with both screens, the upgrade window and the
// wipe, the templates of upgrade groups, rows and aim dots, and the stat widgets. Scenes build
// them; tests build them to drive the real views.
#include "engine/core/Engine.hpp"

namespace engine::ui {
class Button;
class Label;
}

namespace game {

class CityStatsWidget;
class RocketStatsWidget;
class UIView;

inline constexpr const char* kUpgradeGroupTemplate = "UpgradesContainerItem";
inline constexpr const char* kUpgradeRowTemplate = "UpgradeItem";
inline constexpr const char* kAimDotTemplate = "AimDot";
inline constexpr const char* kAimHalfDotTemplate = "AimHalfDot";

// Registers the templates above (again: replaces nothing, registers once).
void RegisterUITemplates(engine::Engine& engine);

// The screen canvas and everything on it; the upgrade window starts hidden.
UIView* BuildUIView(engine::Engine& engine);

// The money counter at the top of a screen, between the corners' switches; returns its text.
engine::ui::Label* BuildMoneyCounter(engine::Engine& engine, engine::GameObject* screen);

// Three values with bars, on a world canvas over parent (the missile silo).
RocketStatsWidget* BuildRocketStatsWidget(engine::Engine& engine, engine::GameObject* parent);
// A health panel and a reward bubble on a world canvas over parent (a city or a laboratory).
CityStatsWidget* BuildCityStatsWidget(engine::Engine& engine, engine::GameObject* parent);

// A taken laboratory's select button on a world canvas over parent, below its centre, with the
// new-laboratory message over the button (it shows only with the button). Both start hidden.
struct LaboratorySelectView {
  engine::ui::Button* selectLab = nullptr;
  engine::GameObject* newLabUnlocked = nullptr;
};
LaboratorySelectView BuildLaboratorySelect(engine::Engine& engine, engine::GameObject* parent);

}  // namespace game
