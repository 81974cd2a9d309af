/*
 * Ties the two switches to the sound service: a tap flips the service's flag, the service raises
 * onMuteChanged, and Redraw then sets the slashes from the service's state.
 */
#include "game/ui/SoundButtons.hpp"

#include "game/services/SoundService.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void SoundButtons::Construct(SoundService* service) {
  // Ends an earlier binding first, or a second Construct would leave two listeners.
  Unbind();
  service_ = service;
  Show(&gameObject(), service_ != nullptr);
  if (!service_) return;
  muteToken_ = service_->onMuteChanged.Add([this] { Redraw(); });
  if (effects) BindAction(*effects, [this] { service_->SetEffectsMuted(!service_->effectsMuted()); });
  if (music) BindAction(*music, [this] { service_->SetMusicMuted(!service_->musicMuted()); });
  Redraw();
}

void SoundButtons::Unbind() {
  if (service_) service_->onMuteChanged.Remove(muteToken_);
  service_ = nullptr;
  muteToken_ = 0;
}

void SoundButtons::Redraw() {
  if (!service_) return;
  Show(effectsOff.Get(), service_->effectsMuted());
  Show(musicOff.Get(), service_->musicMuted());
}

}  // namespace game
