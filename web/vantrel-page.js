'use strict';
// The page around the game: its saves kept in the browser's IndexedDB, one tab at a time per
// browser profile, the player's motion preference, its music, and the calls a test may make
// (vantrelDump, vantrelScript).

// eslint-disable-next-line no-var
var Module = (() => {
  // The game's user data folder, kept in IndexedDB.
  const dataFolder = '/home/web_user/vantrel';
  const notice = document.getElementById('notice');
  const args = ['--data-dir', dataFolder, '--settings', '/vantrel/vantrel.conf'];
  if (window.matchMedia('(prefers-reduced-motion: reduce)').matches) {
    args.push('--reduced-motion');
  }
  // ?play=time-attack (limited-turns, tutorial) opens a game of that mode at once, as --play
  // does on the desktop.
  const query = new URLSearchParams(window.location.search);
  const play = query.get('play');
  if (play) args.push('--play', play);
  // ?autoplay&seed=1: the bot plays a repeatable game, as --autoplay --seed 1 do.
  if (query.has('autoplay')) args.push('--autoplay');
  const seed = query.get('seed');
  if (seed) args.push('--seed', seed);
  // ?timing: the benchmarks' figures on the console, as VANTREL_TIMING gives them on the desktop.
  const timing = query.has('timing');

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // Every write into the data folder is followed by a copy to IndexedDB, at most one at a time;
  // writes during a copy are taken by the next one.
  let copying = false;
  let copyAgain = false;
  function keepSaves() {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    module.vantrelSavesPending = true;
    setTimeout(() => {
      module.FS.syncfs(false, (error) => {
        if (error) console.error('vantrel: the saves could not be kept in this browser:', error);
        copying = false;
        if (copyAgain) {
          copyAgain = false;
          keepSaves();
        } else {
          module.vantrelSavesPending = false;
        }
      });
    }, 0);
  }

  function watchWrites(FS) {
    const inDataFolder = (path) => typeof path === 'string' && path.startsWith(dataFolder + '/');
    const watch = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...callArgs) {
        const result = original.apply(this, callArgs);
        if (inDataFolder(pathOf(...callArgs))) keepSaves();
        return result;
      };
    };
    watch('write', (stream) => stream && stream.path);
    watch('rename', (from, to) => to);
    watch('unlink', (path) => path);
    watch('ftruncate', (fd) => FS.getStream(fd) && FS.getStream(fd).path);
  }

  // Loads the saves before the game starts; calls `done` once they are in place.
  function loadSaves(done) {
    const FS = module.FS;
    FS.mkdirTree(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    FS.syncfs(true, (error) => {
      if (error) console.error('vantrel: the saves in this browser could not be read:', error);
      watchWrites(FS);
      done();
    });
  }

  // The music player the game calls (src/platform/media/browser_music.cpp): the rendered tracks
  // in music/, streamed by the browser. Nothing is fetched before the first frame is on screen;
  // a track asked for earlier starts then. Browsers refuse to start sound before the first
  // press or key: a refused start is tried again at the next one.
  const music = (() => {
    let player = null;
    let wanted = null;
    let loaded = '';
    let canFetch = false;
    function start() {
      if (!wanted || !canFetch) return;
      if (!player) {
        player = new Audio();
        player.addEventListener('error', () => {
          if (player.getAttribute('src')) console.error('vantrel: the music file ' + loaded + ' did not play');
        });
      }
      if (loaded !== wanted.file) {
        loaded = wanted.file;
        player.src = wanted.file;
      }
      player.loop = wanted.loop;
      player.volume = wanted.volume;
      // A start the browser refuses (no press yet) or breaks off (the next track) is no fault.
      player.play().catch(() => {});
    }
    const retry = () => {
      if (wanted && player && player.paused) start();
    };
    window.addEventListener('pointerdown', retry, true);
    window.addEventListener('keydown', retry, true);
    return {
      play(file, loop, volume) {
        wanted = { file, loop, volume: Math.min(Math.max(volume, 0), 1) };
        start();
      },
      stop() {
        wanted = null;
        loaded = '';
        if (player) {
          player.pause();
          player.removeAttribute('src');
          player.load();
        }
      },
      setVolume(volume) {
        if (wanted) wanted.volume = Math.min(Math.max(volume, 0), 1);
        if (player) player.volume = wanted ? wanted.volume : 0;
      },
      firstFrameShown() {
        canFetch = true;
        start();
      },
      // The file playing now, or ''.
      playing() {
        return player && !player.paused && wanted ? loaded : '';
      },
    };
  })();

  const pendingLines = [];
  let sentLines = 0;
  let running = false;

  const module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    vantrelSavesPending: false,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Before the program is compiled: the saves are read from IndexedDB meanwhile.
    preInit: [() => {
      module.addRunDependency('vantrel-profile');
      // The game starts once it holds the lock and its saves are in place; reading them while
      // the lock is asked for writes nothing, so both go at once.
      let locked = false;
      let loaded = false;
      const startWhenReady = () => {
        if (locked && loaded) module.removeRunDependency('vantrel-profile');
      };
      loadSaves(() => {
        loaded = true;
        startWhenReady();
      });
      // Two tabs of one profile would share one data folder and the last save would win: the
      // lock is held as long as the page lives.
      navigator.locks.request('vantrel-profile', { ifAvailable: true }, (lock) => {
        if (!lock) {
          say('Vantrel is already open in another tab of this browser. ' +
              'Close it there to play here.');
          return undefined;
        }
        locked = true;
        startWhenReady();
        return new Promise(() => {});
      });
    }],
    preRun: [() => {
      // eslint-disable-next-line no-undef
      if (timing) ENV.VANTREL_TIMING = '1';
    }],
    onRuntimeInitialized: () => {
      running = true;
    },
    // The game's first frame is on screen: now the page fetches what may come late.
    vantrelFirstFrameShown: () => {
      module.vantrelFirstFrameTime = performance.now();
      music.firstFrameShown();
    },
    vantrelMusic: music,
    // After every frame while a script runs: lines up to `taken` have completed unless the
    // last is still under way; a status other than 0 failed the last line.
    vantrelScriptProgress: (taken, underWay, status) => {
      while (pendingLines.length > 0) {
        const line = pendingLines[0];
        const failed = status !== 0 && line.number >= taken;
        if (!failed && (line.number > taken || (line.number === taken && underWay))) break;
        pendingLines.shift();
        if (failed) {
          line.reject(new Error('vantrel: script line ' + line.number + ' (' + line.text +
                                ') failed'));
        } else {
          line.resolve();
        }
      }
    },
  };

  window.vantrelDump = () => (running ? module.ccall('VantrelDump', 'string', [], []) : null);
  window.vantrelFrames = () => (running ? module.ccall('VantrelPresentedFrames', 'number', [], []) : 0);
  window.vantrelSteps = () => (running ? module.ccall('VantrelEngineSteps', 'number', [], []) : 0);
  // Where a board cell is on the canvas, in CSS pixels from its top left: [x, y], or null.
  window.vantrelCellPoint = (x, y) => {
    const text = running ? module.ccall('VantrelCellPoint', 'string', ['number', 'number'], [x, y]) : '';
    if (!text) return null;
    const canvas = module.canvas;
    const [outX, outY] = text.split(',').map(Number);
    return [outX * canvas.clientWidth / canvas.width, outY * canvas.clientHeight / canvas.height];
  };
  window.vantrelScript = (text) => new Promise((resolve, reject) => {
    if (!running) {
      reject(new Error('vantrel: the game has not started'));
      return;
    }
    sentLines += 1;
    pendingLines.push({ number: sentLines, text, resolve, reject });
    module.ccall('VantrelScript', null, ['string'], [text]);
  });
  return module;
})();
