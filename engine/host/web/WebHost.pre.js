// Runs before the program starts (linked with --pre-js): the page's part of
// the web host's start-up.
//
// Saves: the data folder is an IDBFS mount, and main() waits (a run
// dependency) until FS.syncfs(true) has filled it from IndexedDB, so the
// preference store opens on what the last visit saved. Under node there is no
// IndexedDB and the folder is plain memory.
//
// Arguments: the page's query becomes the command line, "?level=2&seed=7" as
// "--level 2 --seed 7" and "?endless" as "--endless".
(function () {
  var dataFolder = '/persistent';

  if (!Module['arguments'] && typeof location !== 'undefined' && location.search) {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module['arguments'] = args;
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdirTree(dataFolder);
    if (typeof indexedDB === 'undefined') return;
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('th-saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('saves: reading browser storage failed (' + error + '); starting without them');
      removeRunDependency('th-saves');
    });
  });
})();
