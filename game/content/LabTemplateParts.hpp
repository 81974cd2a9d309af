#pragma once
// The groups of lab templates, each registered by its own source file (LabTemplates.cpp calls them).
namespace engine {
class Engine;
}

namespace game::content {

void RegisterProductTemplates(engine::Engine& engine);
void RegisterWorkerTemplate(engine::Engine& engine);
void RegisterDepositTemplates(engine::Engine& engine);
void RegisterBuildingTemplates(engine::Engine& engine);

}  // namespace game::content
