#include <emscripten/emscripten.h>

#include "engine/platform/Profile.hpp"

namespace engine {

// The page mounts the profile folder on the browser's IndexedDB (web/pre.js) and fills it before
// the game starts; syncfs(false) copies the folder back. One copy at a time: a request during a
// copy is kept and runs after it, so the last write always reaches the browser's storage.
// clang-format off: the body is JavaScript.
EM_JS(void, PersistProfileInBrowser, (), {
  if (typeof FS === 'undefined' || !FS.syncfs) return;
  const state = Module.profileSync || (Module.profileSync = {running : false, again : false});
  if (state.running) {
    state.again = true;
    return;
  }
  const run = function() {
    state.running = true;
    state.again = false;
    FS.syncfs(false, function(error) {
      if (error) err('the profile could not be kept in the browser: ' + error);
      state.running = false;
      if (state.again) run();
      else if (Module.onProfilePersisted) Module.onProfilePersisted();
    });
  };
  run();
});
// clang-format on

void PersistProfile() { PersistProfileInBrowser(); }

}  // namespace engine
