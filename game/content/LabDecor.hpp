#pragma once
// A lab's decor: the fence around its yard in the lab's own style and colour, its sun, and the props
// of its layout (trees, rocks, crates, tanks...), each solid for the worker and shading the ground.
#include <string>

#include "engine/core/Engine.hpp"
#include "game/data/LabLayout.hpp"

namespace game::content {

void BuildFence(engine::Engine& engine, const LabLayout& layout);
void BuildSun(engine::Engine& engine, const LabLook& look);
// The kinds of prop a layout may name, and them as a list for messages ("Tree, Pine, ...").
bool IsPropKind(const std::string& kind);
std::string PropKindNames();
// An unknown kind is logged and left out.
void BuildProps(engine::Engine& engine, const LabLayout& layout);

}  // namespace game::content
