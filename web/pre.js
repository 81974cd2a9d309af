// Runs inside the game's script before it starts: the game's options from the page's query string,
// and the player's profile folder on the browser's persistent storage (IndexedDB), filled before
// the game opens its saves.
(function() {
  const kProfile = '/profile';
  // Query keys the page passes on as the game's options, e.g. ?scene=EngineDemo&seed=3.
  const kOptions = ['scene', 'seed', 'frames'];
  const kSwitches = ['stats'];

  const query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  const args = ['--profile', kProfile, '--assets', '/assets'];
  for (const key of kOptions) {
    const value = query.get(key);
    if (value !== null && value !== '') args.push('--' + key, value);
  }
  for (const key of kSwitches) {
    if (query.has(key)) args.push('--' + key);
  }
  Module['arguments'] = args;

  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    // One game per profile: every tab of this site shares the browser's profile, so a second tab
    // says the game is open elsewhere and does not start (the last writer would win).
    if (typeof navigator !== 'undefined' && navigator.locks) {
      addRunDependency('profile-lock');
      navigator.locks.request('missile-base-profile', {ifAvailable: true}, function(lock) {
        if (!lock) {
          const text = 'The game is already open in another tab of this browser: close that tab first.';
          const status = document.getElementById('status');
          if (status) status.textContent = text;
          err(text);
          return undefined;
        }
        removeRunDependency('profile-lock');
        return new Promise(function() {});  // held for as long as this page lives
      });
    }
    FS.mkdir(kProfile);
    FS.mount(IDBFS, {}, kProfile);
    addRunDependency('profile');
    FS.syncfs(true, function(error) {
      if (error) err('the saved profile could not be read from the browser: ' + error);
      removeRunDependency('profile');
    });
  });
})();
