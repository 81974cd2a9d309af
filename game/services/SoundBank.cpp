/*
 * Turns the sound bank's JSON into a SoundBank and checks the names in it. LoadSoundBankFile
 * parses the file and passes the root to ReadSoundBank, which reads plain settings, effects, music
 * loops and the scene table, then verifies that every loop referred to exists. The where text
 * grows on the way down, so an error names the exact field. The first error ends the reading, and
 * the caller's bank is replaced only on full success.
 */
#include "game/services/SoundBank.hpp"

namespace game {
namespace {

using engine::audio::MusicRecipe;
using engine::audio::MusicTrack;
using engine::audio::SoundRecipe;
using engine::audio::Waveform;
using engine::json::Json;
using engine::json::Read;

bool ReadWaveform(const Json& object, const std::string& where, Waveform& out, std::string& error) {
  static const std::pair<const char*, Waveform> kWaveforms[] = {{"sine", Waveform::Sine},
                                                                {"square", Waveform::Square},
                                                                {"triangle", Waveform::Triangle},
                                                                {"saw", Waveform::Saw},
                                                                {"noise", Waveform::Noise}};
  std::string name;
  // When no name is read, the recipe keeps the waveform it came with, and that counts as success;
  // only an unknown name is an error.
  if (!Read(object, "waveform", name)) return true;
  for (const auto& [text, waveform] : kWaveforms) {
    if (name == text) {
      out = waveform;
      return true;
    }
  }
  error = where + ".waveform: \"" + name + "\" is none of sine, square, triangle, saw, noise";
  return false;
}

bool ReadRecipe(const Json& object, const std::string& where, SoundRecipe& out, std::string& error) {
  if (!object.is_object()) {
    error = where + ": not an object";
    return false;
  }
  if (!ReadWaveform(object, where, out.waveform, error)) return false;
  Read(object, "frequency", out.frequency);
  // The end frequency first follows the start, so a recipe giving only "frequency": 440 holds 440
  // throughout instead of sliding to the default end. This must stay between the two reads, or an
  // explicit frequencyEnd would be lost.
  out.frequencyEnd = out.frequency;
  Read(object, "frequencyEnd", out.frequencyEnd);
  Read(object, "duty", out.duty);
  Read(object, "noise", out.noise);
  Read(object, "vibratoDepth", out.vibratoDepth);
  Read(object, "vibratoRate", out.vibratoRate);
  Read(object, "jumpAt", out.jumpAt);
  Read(object, "jumpRatio", out.jumpRatio);
  Read(object, "attack", out.attack);
  Read(object, "decay", out.decay);
  Read(object, "sustain", out.sustain);
  Read(object, "hold", out.hold);
  Read(object, "release", out.release);
  Read(object, "lowPass", out.lowPass);
  Read(object, "repeats", out.repeats);
  Read(object, "repeatGap", out.repeatGap);
  Read(object, "volume", out.volume);
  return true;
}

bool ReadMusic(const Json& object, const std::string& where, MusicRecipe& out, std::string& error) {
  Read(object, "tempo", out.tempo);
  Read(object, "stepBeats", out.stepBeats);
  Read(object, "volume", out.volume);
  const auto tracks = object.find("tracks");
  // A loop without tracks is refused here, whereas tempo, stepBeats and volume may be left out.
  if (tracks == object.end() || !tracks->is_array() || tracks->empty()) {
    error = where + ".tracks: a loop needs at least one track";
    return false;
  }
  for (size_t i = 0; i < tracks->size(); ++i) {
    const Json& entry = (*tracks)[i];
    // For the second track of a loop named "menu" this gives "music.menu.tracks[1]", and a bad
    // waveform there is reported under "music.menu.tracks[1].instrument.waveform".
    const std::string at = where + ".tracks[" + std::to_string(i) + "]";
    MusicTrack track;
    const auto instrument = entry.find("instrument");
    // A track without an instrument keeps the default recipe; one that is present must be valid.
    if (instrument != entry.end() && !ReadRecipe(*instrument, at + ".instrument", track.instrument, error)) {
      return false;
    }
    Read(entry, "volume", track.volume);
    Read(entry, "notes", track.notes);
    out.tracks.push_back(std::move(track));
  }
  return true;
}

}  // namespace

std::string SoundBank::MusicForScene(const std::string& sceneName) const {
  const auto found = sceneMusic.find(sceneName);
  // A scene listed with an empty text stays silent, while a scene not listed at all gets the
  // default loop. The test is therefore on presence, not on the text.
  return found != sceneMusic.end() ? found->second : defaultMusic;
}

bool ReadSoundBank(const Json& root, SoundBank& out, std::string& error) {
  if (!root.is_object()) {
    error = "not an object";
    return false;
  }
  // Everything is read into a local bank, so a failure halfway leaves out untouched.
  SoundBank bank;
  Read(root, "sampleRate", bank.sampleRate);
  long long seed = 1;
  // The number is read as signed and then converted, so a negative seed wraps round: -1 becomes
  // 2^64 - 1.
  if (Read(root, "seed", seed)) bank.seed = static_cast<std::uint64_t>(seed);
  Read(root, "musicVolume", bank.musicVolume);
  Read(root, "musicFade", bank.musicFade);
  Read(root, "defaultMusic", bank.defaultMusic);
  if (const auto distance = root.find("distance"); distance != root.end()) {
    Read(*distance, "referenceDistance", bank.distance.referenceDistance);
    Read(*distance, "maxDistance", bank.distance.maxDistance);
    Read(*distance, "rolloff", bank.distance.rolloff);
  }
  if (const auto effects = root.find("effects"); effects != root.end() && effects->is_object()) {
    for (const auto& [name, entry] : effects->items()) {
      const std::string where = "effects." + name;
      const auto cue = SoundCueFromName(name);
      // A misspelt cue fails the whole bank, so it cannot pass unnoticed as a missing sound.
      if (!cue) {
        error = where + ": no such moment of the game";
        return false;
      }
      SoundEffectConfig effect;
      if (!ReadRecipe(entry, where, effect.recipe, error)) return false;
      // The effect's own volume is called "gain" in the file because the recipe is read from the
      // same object and already takes "volume".
      Read(entry, "gain", effect.volume);
      Read(entry, "pitchJitter", effect.pitchJitter);
      Read(entry, "maxVoices", effect.maxVoices);
      bank.effects[*cue] = effect;
    }
  }
  if (const auto music = root.find("music"); music != root.end() && music->is_object()) {
    for (const auto& [name, entry] : music->items()) {
      MusicRecipe recipe;
      if (!ReadMusic(entry, "music." + name, recipe, error)) return false;
      bank.music[name] = std::move(recipe);
    }
  }
  if (const auto scenes = root.find("sceneMusic"); scenes != root.end() && scenes->is_object()) {
    for (const auto& [scene, loop] : scenes->items()) {
      // Entries that are not text are skipped, and their scenes fall back to the default loop.
      if (loop.is_string()) bank.sceneMusic[scene] = loop.get<std::string>();
    }
  }
  // Checked only after the music section is complete, as the check needs every loop name. An empty
  // name means silence and passes.
  for (const auto& [scene, loop] : bank.sceneMusic) {
    if (!loop.empty() && !bank.music.count(loop)) {
      error = "sceneMusic." + scene + ": no loop named \"" + loop + "\"";
      return false;
    }
  }
  if (!bank.defaultMusic.empty() && !bank.music.count(bank.defaultMusic)) {
    error = "defaultMusic: no loop named \"" + bank.defaultMusic + "\"";
    return false;
  }
  out = std::move(bank);
  return true;
}

bool LoadSoundBankFile(const std::string& path, SoundBank& out, std::string& error) {
  const auto root = engine::json::ParseFile(path, error);
  if (!root) return false;
  if (!ReadSoundBank(*root, out, error)) {
    // Adds the path to errors about the content; when parsing fails, the error stays as ParseFile
    // left it.
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace game
