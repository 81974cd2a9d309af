/*
 * Switches the money effect on before its particles are played, and does nothing when the city has
 * none.
 */
#include "game/map/City.hpp"

#include "engine/fx/ParticleEffect.hpp"

namespace game {

void City::ShowMoneyEffect() {
  engine::GameObject* effect = moneyEffect.Get();
  if (!effect) return;
  effect->SetActive(true);
  for (engine::ParticleEffect* particles : effect->GetComponentsInChildren<engine::ParticleEffect>()) particles->Play();
}

}  // namespace game
