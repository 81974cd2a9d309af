/*
 * Prepares what labs are built from: physics layer rules, the shared templates and the list that
 * ties product kinds to templates. RegisterLabTemplates must run before anything instantiates a
 * worker or a bin.
 */
#include "game/content/LabTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LabTemplateParts.hpp"
#include "game/data/ContentService.hpp"

namespace game::content {

namespace {
// FillContent lists products from this table, so a kind left out gets no template there.
const ProductType kKinds[] = {ProductType::Oil,        ProductType::Saltpeter, ProductType::RedOre, ProductType::Fuel,
                              ProductType::Cannonball, ProductType::TNT,       ProductType::Warhead};
}  // namespace

void RegisterLabTemplates(engine::Engine& engine) {
  auto& physics = engine::PhysicsWorld::Of(engine);
  for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
    // Set for every layer in turn, and on each call, as this precedes the early return.
    physics.SetLayersInteract(kLooseProductLayer, layer, layer == kWorkerLayer);
    physics.SetLayersInteract(kPlaceVolumeLayer, layer, layer == kWorkerLayer);
    physics.SetLayersInteract(kObstacleLayer, layer, false);
  }
  // The worker template stands for the whole set: if it exists, the groups below are taken as
  // registered.
  if (engine.HasTemplate(kWorkerTemplate)) return;
  RegisterProductTemplates(engine);
  RegisterWorkerTemplate(engine);
  RegisterDepositTemplates(engine);
  RegisterBuildingTemplates(engine);
}

void FillContent(ContentService& content) {
  // Cleared first so that filling again doesn't duplicate products.
  content.products.clear();
  for (ProductType type : kKinds) content.products.push_back({type, ProductTemplateName(type)});
  content.moneyPrefab = kCoinTemplate;
}

}  // namespace game::content
