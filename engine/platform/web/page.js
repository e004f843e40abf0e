// The page's side of the web backend, run before the game starts (linked with --pre-js).
//
// - Saves: SDL's per-user folder (/libsdl/<game>/, where the store keeps prefs.sqlite) lives on
//   IDBFS, the browser's IndexedDB. It is read back before main() runs, and written out after
//   every flush of the store (the platform calls Module.tiaraSyncSaves), on pause and on quit.
//   Writes never overlap: one asked for while another runs follows it.
// - One page at a time plays on a save, as one game process does on a desktop: a second tab
//   shows a message and starts once the first one is closed (each tab would otherwise write its own
//   copy of the save back).
// - A hidden page is a paused game, a closed one a game that quit; both reach the engine at once,
//   since a hidden page gets no more frames. A page brought back from the browser's back-forward
//   cache after it quit starts afresh.
// - Flags come from the address: ?seed=5&ads=fail&clock=2026-12-24T10:00:00 (the ones a player
//   or a test may set; nothing that names a file).

var tiaraSaveRoot = '/libsdl';

Module['arguments'] = Module['arguments'] || [];
(function () {
  var allowed = {seed: '--seed', ads: '--ads', clock: '--clock', scene: '--scene'};
  var query = new URLSearchParams(window.location.search);
  query.forEach(function (value, key) {
    if (Object.prototype.hasOwnProperty.call(allowed, key)) Module['arguments'].push(allowed[key], value);
  });
})();

function tiaraSay(text) {
  var status = document.getElementById('status');
  if (status) {
    status.textContent = text;
    status.hidden = !text;
  }
}

Module['tiaraSyncSaves'] = (function () {
  var running = false;
  var again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('The save could not be written to the browser\'s storage: ' + err);
      running = false;
      if (again) run();
    });
  }
  return function () {
    if (running) {
      again = true;
      return;
    }
    run();
  };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(tiaraSaveRoot);
  FS.mount(IDBFS, {}, tiaraSaveRoot);
  addRunDependency('tiara-save');
  var start = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('The save could not be read from the browser\'s storage: ' + err);
      removeRunDependency('tiara-save');
    });
  };
  if (!navigator.locks) {
    // Without the lock API (a page not served over https or from this machine) nothing can tell
    // two tabs apart; the game starts anyway.
    start();
    return;
  }
  var hold = function () {
    tiaraSay('');
    start();
    return new Promise(function () {}); // held until the page goes
  };
  navigator.locks.request('tiara-atelier-save', {ifAvailable: true}, function (lock) {
    if (lock) return hold();
    console.error('Tiara Atelier is already running in another tab with this save');
    tiaraSay('Tiara Atelier is already open in another tab. Close it there to play here.');
    // Starts here as soon as the other tab lets go.
    navigator.locks.request('tiara-atelier-save', hold);
    return undefined;
  });
});

// Until the game runs there is nothing to pause or quit.
function tiaraCall(name, args) {
  if (runtimeInitialized && Module[name]) Module[name].apply(null, args);
}
document.addEventListener('visibilitychange', function () {
  tiaraCall('_tiara_page_hidden', [document.hidden ? 1 : 0]);
});
window.addEventListener('pagehide', function () {
  tiaraCall('_tiara_page_closing', []);
});
window.addEventListener('pageshow', function (event) {
  if (event.persisted) window.location.reload();
});
