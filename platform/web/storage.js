// Saved progress in the browser. The data folder /glidefall is emscripten's
// IndexedDB file system: loaded before the game starts, copied back after
// every committed write (StorageSync::AfterCommit). Where the browser gives
// no storage (private mode, blocked or full), the game plays from memory and
// the page shows a note; a later copy that succeeds saves everything again.
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', '/glidefall']);
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var folder = '/glidefall';
  var note = function (text) {
    if (Module['storageNote']) Module['storageNote'](text);
  };
  var memoryOnly = function (why) {
    Module['glidefallStorage'] = 'memory';
    note('Progress cannot be saved in this browser (' + why + '): playing from memory.');
  };
  FS.mkdir(folder);
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    memoryOnly(e && e.message ? e.message : 'no storage');
    return;
  }
  var busy = false, again = false;
  Module['glidefallPersist'] = function () {
    if (Module['glidefallStorage'] !== 'saved') return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) note('Progress could not be saved just now (storage full?): it is kept in memory and saved with the next change.');
      else note('');
      Module['glidefallSaves'] = (Module['glidefallSaves'] || 0) + (err ? 0 : 1);
      if (again) { again = false; Module['glidefallPersist'](); }
    });
  };
  addRunDependency('glidefall-progress');
  try {
    FS.syncfs(true, function (err) {
      if (err) memoryOnly('storage unavailable');
      else Module['glidefallStorage'] = 'saved';
      removeRunDependency('glidefall-progress');
    });
  } catch (e) {
    memoryOnly('storage unavailable');
    removeRunDependency('glidefall-progress');
  }
}]);
