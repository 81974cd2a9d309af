// Any text as the map's designer file.
#include "fuzz/FuzzSupport.hpp"
#include "game/data/ConfigLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GlobalGameConfig config;
  // A refusal is a normal end of the run: ReadDesignerFile has already aborted if the message
  // didn't begin with the file's name.
  if (!fuzzing::ReadDesignerFile(fuzzing::Text(data, size), "GlobalGameConfig.json", game::ReadGlobalGameConfig,
                                 config)) {
    return 0;
  }
  for (const auto& lab : config.laboratories) {
    if (lab.laboratorySceneName.empty()) fuzzing::Broken("every laboratory names its scene");
    // The lookup must find some laboratory with this id, not necessarily this entry.
    if (config.LaboratoryConfigFor(lab.id) == nullptr) fuzzing::Broken("a laboratory is found by its id");
  }
  return 0;
}
