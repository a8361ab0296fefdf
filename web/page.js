// Runs before the game's module starts: the page's side of the program.
//   Options ....... the address's query is the command line (?seed=3&mechanic=tap&autoplay&levels=2);
//                   script=TEXT is a script given in the address itself
//   Saved data .... /data lives in IndexedDB: read before main, written back after every flush
//   Sound ......... the browser keeps it off until the first touch or click
//   Problems ...... the program's error lines, and a lost WebGL context, shown on the page
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var DATA_FOLDER = '/data';
  var URL_SCRIPT_FILE = '/tmp/url-script.txt';
  var errorLines = [];

  function optionsFromAddress(search) {
    var args = [];
    var scriptText = null;
    new URLSearchParams(search).forEach(function (value, key) {
      if (key === 'script') { scriptText = value; return; }
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    if (scriptText !== null) args.push('--script', URL_SCRIPT_FILE);
    return { args: args, scriptText: scriptText };
  }

  var fromAddress = optionsFromAddress(window.location.search);
  // The content and the fonts are packed beside the module; the data folder is the browser's store.
  Module.arguments = ['--content-dir', '/content', '--data-dir', DATA_FOLDER].concat(fromAddress.args);

  function showProblem(title, lines) {
    var panel = document.getElementById('problem');
    if (!panel) return;
    panel.querySelector('h1').textContent = title;
    panel.querySelector('pre').textContent = lines.join('\n');
    panel.hidden = false;
  }
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    errorLines.push(text);
    if (errorLines.length > 40) errorLines.shift();
    console.error(text);
  };

  // Called by the program when it has stopped: a status other than 0 shows its last error lines.
  Module.dollclubStopped = function (status) {
    console.log('dollclub: stopped with status ' + status);
    if (status !== 0) showProblem('The game cannot start', errorLines);
  };

  // IndexedDB behind /data. The folder is read before main; the program asks for a write-back
  // after each flush of its store (and of its analytics log). Writes never overlap: one asked for
  // while another runs is done right after it.
  var syncing = false, syncAgain = false;
  Module.dollclubPersist = function () {
    if (!Module.dollclubStorageWorks) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('dollclub: saving to the browser storage failed: ' + error);
      if (syncAgain) { syncAgain = false; Module.dollclubPersist(); }
    });
  };
  Module.dollclubStorageWorks = false;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (fromAddress.scriptText !== null) FS.writeFile(URL_SCRIPT_FILE, fromAddress.scriptText);
    FS.mkdir(DATA_FOLDER);
    try {
      if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, DATA_FOLDER);
    } catch (e) {
      // Without the browser's store the game plays on in memory; its store says it cannot save.
      console.error('dollclub: the browser storage cannot be used: ' + e);
      Module.dollclubStorageRefusal = String(e);
      return;
    }
    addRunDependency('dollclub-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('dollclub: the browser storage cannot be read: ' + error);
        Module.dollclubStorageRefusal = String(error);
      } else {
        Module.dollclubStorageWorks = true;
      }
      removeRunDependency('dollclub-data');
    });
  });

  Module.canvas = (function () {
    var canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextlost', function (event) {
      // Asking for the context back: the browser then restores it, or the page says so.
      event.preventDefault();
      showProblem('The picture was lost', ['The browser took the game\'s WebGL context away.',
                                           'Reload the page to play on; your progress is saved.']);
    }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      // The game's textures and meshes went with the old context: it starts again from its save.
      window.location.reload();
    }, false);
    // A touch or click never scrolls, zooms or opens a menu on the game's page.
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    return canvas;
  })();
})();

// SDL's audio asks for this; this emscripten lacks it. Browsers start an AudioContext suspended
// until the page is touched, so it is resumed on the first touch, click or key.
function autoResumeAudioContext(context) {
  var events = ['touchend', 'mousedown', 'keydown'];
  function resume() {
    if (context.state === 'suspended') context.resume();
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
}
