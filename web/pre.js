// Runs inside the game's script before it starts: the game's options from the page's query string,
// and the player's profile folder on the browser's persistent storage (IndexedDB), filled before
// the game opens its saves.
(function() {
  const kProfile = '/profile';
  // Query keys the page passes on as the game's options, e.g. ?scene=EngineDemo&seed=3. Switches
  // go first: ?strikes=N is about the bot that ?autoplay starts. The game checks every value and
  // shows the ones it can't take on the page (web/index.html's notice), starting with their default.
  const kSwitches = ['stats', 'autoplay'];
  const kOptions = ['scene', 'seed', 'frames', 'strikes', 'render-scale'];

  const query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  const args = ['--profile', kProfile, '--assets', '/assets'];
  for (const key of kSwitches) {
    if (query.has(key)) args.push('--' + key);
  }
  for (const key of kOptions) {
    const value = query.get(key);
    if (value !== null) args.push('--' + key, value);
  }
  Module['arguments'] = args;

  // A record of the browser's storage that is not what the file system wrote (another version,
  // a damaged store, a hand edit) is set aside in a database of its own, and the copy goes on
  // without it; otherwise one such record would stop every later save.
  const kSetAsideDatabase = 'missile-base-set-aside';
  function setAside(path, record) {
    err('a saved record in the browser\'s storage can\'t be read and was set aside: ' + path);
    Module['recordsSetAside'] = (Module['recordsSetAside'] || 0) + 1;
    try {
      const open = indexedDB.open(kSetAsideDatabase, 1);
      open.onupgradeneeded = function() { open.result.createObjectStore('records'); };
      open.onsuccess = function() {
        try {
          const transaction = open.result.transaction(['records'], 'readwrite');
          transaction.objectStore('records').put(record, path + ' ' + new Date().toISOString());
        } catch (error) {
          err('the unreadable record could not be kept: ' + error);
        }
      };
    } catch (error) {
      err('the unreadable record could not be kept: ' + error);
    }
  }
  const isTime = (value) => value instanceof Date && !isNaN(value.getTime());
  function isRecord(record) {
    if (!record || !isTime(record['timestamp']) || typeof record['mode'] !== 'number') return false;
    if (FS.isDir(record['mode'])) return true;
    return FS.isFile(record['mode']) && ArrayBuffer.isView(record['contents']);
  }
  function guardBrowserStorage() {
    const getRemoteSet = IDBFS.getRemoteSet;
    IDBFS.getRemoteSet = function(mount, callback) {
      getRemoteSet(mount, function(error, remote) {
        if (error || !remote) return callback(error, remote);
        const bad = Object.keys(remote.entries).filter((path) => !isTime(remote.entries[path]['timestamp']));
        if (!bad.length) return callback(null, remote);
        // Read each bad record, keep it aside, and take it out of the file system's store.
        const store = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
        let left = bad.length;
        for (const path of bad) {
          delete remote.entries[path];
          const read = store.get(path);
          const next = function() {
            if (--left === 0) callback(null, remote);
          };
          read.onsuccess = function() {
            setAside(path, read.result);
            store.delete(path);
            next();
          };
          read.onerror = function(event) {
            event.preventDefault();
            next();
          };
        }
      });
    };
    const storeLocalEntry = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function(path, entry, callback) {
      if (isRecord(entry)) return storeLocalEntry(path, entry, callback);
      setAside(path, entry);
      callback(null);
    };
  }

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
    guardBrowserStorage();
    FS.mkdir(kProfile);
    FS.mount(IDBFS, {}, kProfile);
    addRunDependency('profile');
    FS.syncfs(true, function(error) {
      if (error) err('the saved profile could not be read from the browser: ' + error);
      removeRunDependency('profile');
    });
  });
})();
