// The page's side of Lanedash, run before the game starts (emscripten's --pre-js): the page address
// becomes the game's command line and settings, the saved game lives in IndexedDB, and
// window.lanedash lets a test drive and read the running game. (Sound starts with the first tap or
// key: SDL's WebAudio output waits for one, as browsers require.)
(function () {
  'use strict';
  const page = new URLSearchParams(window.location.search);

  // Page parameters that stand for a command-line option; each takes its value as it is.
  const optionOf = { seed: '--seed', scene: '--scene', seconds: '--seconds', frames: '--frames', clock: '--clock' };
  // Page parameters that are flags: present (with any value but "0" or "false") means on.
  const flagOf = { autoplay: '--autoplay', fixed: '--fixed-step' };
  // Page parameters read here: the language, the board's address and the input timeline.
  const pageOnly = new Set(['lang', 'leaderboard', 'input']);

  // (Written for emscripten's own JavaScript optimiser, which reads no destructuring.)
  const args = [];
  page.forEach(function (value, name) {
    if (name in optionOf) {
      args.push(optionOf[name], value);
    } else if (name in flagOf) {
      if (value !== '0' && value !== 'false') args.push(flagOf[name]);
    } else if (!pageOnly.has(name)) {
      console.error('lanedash: unknown page parameter "' + name + '" (ignored)');
    }
  });
  const timeline = page.get('input');
  const timelineFile = '/tmp/input.timeline';
  if (timeline !== null) args.push('--input', timelineFile);
  Module.arguments = args;

  // --- the saved game: the data folder is IndexedDB's, loaded before the game opens it ---------
  const persistFolder = '/persist';
  let copying = null;  // the copy to IndexedDB under way
  let queued = null;   // the one that follows it, for what was committed meanwhile
  function copyToIndexedDb() {
    copying = new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) console.error('lanedash: cannot keep the saved game: ' + error);
        copying = null;
        resolve();
      });
    });
    return copying;
  }
  // Resolves once what is committed now is in IndexedDB; calls while a copy runs share one more.
  function persist() {
    if (!copying) return copyToIndexedDb();
    if (!queued) queued = copying.then(() => { queued = null; return copyToIndexedDb(); });
    return queued;
  }
  Module.lanedashPersist = persist;
  // A closed tab or a page sent away still gets its last frame's commit into IndexedDB.
  window.addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });

  function languageOfBrowser() {
    const chosen = page.get('lang') || (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return chosen.replace('-', '_');  // the form of LANG, which the game matches against its languages
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.LANEDASH_CONTENT_DIR = '/content';
    ENV.XDG_DATA_HOME = persistFolder + '/data';
    ENV.XDG_CONFIG_HOME = persistFolder + '/config';
    ENV.XDG_CACHE_HOME = '/tmp/cache';
    ENV.LANG = languageOfBrowser();
    ENV.LANEDASH_LOCAL_LEADERBOARD = 'off';
    // The page's own site serves the board beside it, so no other origin is asked.
    ENV.LANEDASH_LEADERBOARD_URL = page.get('leaderboard') || (window.location.origin + '/lb/');

    FS.mkdir(persistFolder);
    FS.mount(IDBFS, {}, persistFolder);
    addRunDependency('lanedash-saved-game');
    FS.syncfs(true, (error) => {
      if (error) console.error('lanedash: cannot read the saved game: ' + error);
      removeRunDependency('lanedash-saved-game');
    });

    if (timeline !== null) {
      // Timeline text in the address, or a path on this site (one line without a space).
      const isPath = /^\.?\//.test(timeline) && !/[\s]/.test(timeline);
      if (!isPath) {
        FS.writeFile(timelineFile, timeline);
      } else {
        addRunDependency('lanedash-input');
        fetch(new URL(timeline, window.location.href), { credentials: 'same-origin' })
          .then((reply) => { if (!reply.ok) throw new Error(reply.status + ' ' + reply.statusText); return reply.text(); })
          .then((text) => FS.writeFile(timelineFile, text))
          .catch((error) => console.error('lanedash: cannot fetch the input timeline ' + timeline + ': ' + error))
          .finally(() => removeRunDependency('lanedash-input'));
      }
    }
  });

  // --- a phone's keyboard: the page's own text box over the game's focused text field ----------
  // Keys of a real keyboard reach the game through SDL's own listeners; what a phone's keyboard
  // types arrives only as edits of this box, and is handed to the game as text and deletes.
  let textBox = null;
  let keyTyped = false;  // the edit that follows comes from a key SDL has already seen
  function makeTextBox() {
    const box = document.createElement('input');
    box.type = 'text';
    box.id = 'lanedash-text';
    box.autocomplete = 'off';
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('autocorrect', 'off');
    box.spellcheck = false;
    // Invisible but focusable, and 16 px so that a phone does not zoom in on it.
    box.style.cssText = 'position: fixed; opacity: 0; border: 0; padding: 0; margin: 0; font-size: 16px; ' +
      'background: transparent; color: transparent; caret-color: transparent; display: none;';
    // A key's edit comes between its keydown and keyup.
    box.addEventListener('keydown', (event) => { keyTyped = event.key.length === 1 || event.key === 'Backspace'; });
    box.addEventListener('keyup', () => { keyTyped = false; });
    box.addEventListener('input', (event) => {
      if (event.isComposing) return;  // a word being composed arrives whole at its end
      const fromKey = keyTyped;
      keyTyped = false;
      box.value = '';  // the game's field holds the text
      if (fromKey) return;
      if (event.inputType && event.inputType.startsWith('delete')) Module._lanedash_erase();
      else if (event.data) withCString(event.data, (text) => Module._lanedash_type(text));
    });
    box.addEventListener('compositionend', (event) => {
      box.value = '';
      if (event.data) withCString(event.data, (text) => Module._lanedash_type(text));
    });
    document.body.appendChild(box);
    return box;
  }
  // area: where the field is, in fractions of the canvas from its top left; null when none is focused.
  Module.lanedashTextField = function (area) {
    if (!area) {
      if (textBox) { textBox.blur(); textBox.style.display = 'none'; }
      return;
    }
    textBox = textBox || makeTextBox();
    const canvas = Module.canvas.getBoundingClientRect();
    textBox.style.left = (canvas.left + area.left * canvas.width) + 'px';
    textBox.style.top = (canvas.top + area.top * canvas.height) + 'px';
    textBox.style.width = Math.max(1, area.width * canvas.width) + 'px';
    textBox.style.height = Math.max(1, area.height * canvas.height) + 'px';
    textBox.style.display = 'block';
    textBox.value = '';
    textBox.focus({ preventScroll: true });
  };

  // --- window.lanedash ----------------------------------------------------------------------------
  let markReady;
  let exitCode = null;
  const ready = new Promise((resolve) => { markReady = resolve; });
  Module.lanedashFirstFrame = function () {
    const note = document.getElementById('fetching');
    if (note) note.remove();
    markReady();
  };
  Module.lanedashEnded = function (code) { exitCode = code; };
  // Milliseconds of work of the first frame stepped, then of the latest ones: a page left running
  // for hours must not keep every frame it ever drew.
  const kFrameTimesKept = 10000;
  const frameTimes = [];
  Module.lanedashFrameDone = function (milliseconds) {
    if (frameTimes.length >= kFrameTimesKept) frameTimes.splice(1, frameTimes.length - kFrameTimesKept + 1);
    frameTimes.push(milliseconds);
  };

  window.lanedash = {
    ready: ready,
    frame: () => Module._lanedash_frames(),
    dump: () => UTF8ToString(Module._lanedash_dump()),
    finished: () => Module._lanedash_finished() !== 0,
    exitCode: () => exitCode,
    // The work of the first frame and of the latest ones in milliseconds (the game's step and drawing,
    // not the browser's), at most kFrameTimesKept.
    frameTimes: () => frameTimes.slice(),
    // One or more timeline lines ("swipe left", "tap 0.5 0.8", "12.5 key space"); throws when one is wrong.
    input: function (lines) {
      const error = withCString(String(lines), (text) => UTF8ToString(Module._lanedash_input(text)));
      if (error) throw new Error(error);
    },
    // Resolves once everything the game has committed so far is in IndexedDB.
    saved: () => persist(),
  };

  function withCString(text, use) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    try {
      stringToUTF8(text, pointer, size);
      return use(pointer);
    } finally {
      _free(pointer);
    }
  }
})();
