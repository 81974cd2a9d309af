/*
 * Runs a laboratory's select button and its taken look. Construct puts the site into its starting
 * state with the button hidden, so it has to run before ShowSelectButton, which shows the button
 * and gives it its action. Pressing it stores the new base and the scene name before that scene is
 * loaded.
 */
#include "game/map/Laboratory.hpp"

#include "engine/core/Engine.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void Laboratory::Construct(std::shared_ptr<CityStatsViewData> viewData, std::shared_ptr<UserData> data) {
  userData = std::move(data);
  ConstructBubble(std::move(viewData));
  Show(selectLab ? &selectLab->gameObject() : nullptr, false);
  Show(newLabUnlocked.Get(), true);
}

void Laboratory::ShowSelectButton(const LaboratoryConfig& labConfig, LaboratoryData& labData,
                                  const std::shared_ptr<GlobalMapGameStorage>& gameStorage) {
  if (!selectLab) return;
  Show(&selectLab->gameObject(), true);
  Show(newLabUnlocked.Get(), true);
  // Keeps a second call from leaving two actions on the button.
  selectLab->RemoveAllListeners();
  engine::Engine& world = engine();
  // A plain pointer into the storage; the listener also holds gameStorage, which keeps the storage
  // alive.
  LaboratoryData* data = &labData;
  const std::string sceneName = labConfig.laboratorySceneName;
  selectLab->AddListener([&world, data, gameStorage, sceneName] {
    data->isSelected = true;
    gameStorage->baseIndex = data->id;
    gameStorage->Save();
    if (auto* store = world.Get<engine::PreferenceStore>()) {
      store->SetString(kIdleGameSceneKey, sceneName);
      store->Save();
    }
    world.scenes().LoadScene(sceneName);
  });
}

void Laboratory::ShowTakenLook() {
  // The first renderer of the model is the laboratory's own: its main hall.
  if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
    renderer->material().SetTextureOffset(engine::Material::kMainTexture, {0.0f, kTakenLookOffset});
  }
}

}  // namespace game
