// The page around the program: the program loaded where WebGL is, the canvas
// sized to the window in device pixels, pointer and key events handed to the
// program, the scene named in the URL's fragment, the language in its query
// (?lang=), and a sentence in place of the picture when the browser cannot show it.
// The texts are the page's own (window.velaridomoTexts, written by the build).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const query = new URLSearchParams(location.search);
  const has = (code) => typeof code === 'string' && Object.prototype.hasOwnProperty.call(window.velaridomoTexts, code);

  // The language the address names (?lang=en); else the first of the browser's preferred
  // languages the page has, by its primary subtag (de-CH is German); else Italian.
  function startLanguage() {
    if (has(query.get('lang'))) return query.get('lang');
    const preferred = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language];
    for (const tag of preferred) {
      const primary = String(tag || '').split(/[-_;]/)[0].trim().toLowerCase();
      if (has(primary)) return primary;
    }
    return 'it';
  }

  let language = startLanguage();
  let texts = window.velaridomoTexts[language];

  // The page's own texts in a language: its element's lang, its description, a sentence shown.
  function showLanguage(code) {
    language = code;
    texts = window.velaridomoTexts[code];
    document.documentElement.lang = code;
    const description = document.querySelector('meta[name="description"]');
    if (description && texts.description) description.content = texts.description;
    if (failed) message.textContent = texts[failedReason] || texts.loadFailed;
  }

  // The visitor's choice on the program's row: every text of the page at once, and the address,
  // so that a link or a reload keeps it (the fragment and the rest of the query stay).
  window.velaridomoLanguageChosen = function (code) {
    if (!has(code)) return;
    showLanguage(code);
    const address = new URL(location.href);
    address.searchParams.set('lang', code);
    history.replaceState(history.state, '', address.pathname + address.search + address.hash);
  };

  let running = false;
  let failed = false;
  let failedReason = null;
  showLanguage(language);

  // Replaces the canvas by one sentence; the first reason given is the one shown.
  function fail(reason) {
    if (failed) return;
    failed = true;
    failedReason = reason;
    running = false;
    canvas.hidden = true;
    message.textContent = texts[reason] || texts.loadFailed;
    message.hidden = false;
  }
  window.velaridomoFail = fail;

  function webglAvailable() {
    if (typeof WebAssembly !== 'object') return false;
    // A canvas of its own: the program's context is made on the page's canvas with its own
    // attributes, which a context asked for there first would fix.
    const probe = document.createElement('canvas');
    try {
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // The scene the fragment names; the program starts on its first scene when it names none it has.
  function fragmentScene() {
    try {
      return decodeURIComponent(location.hash.slice(1));
    } catch (e) {
      return '';
    }
  }

  // The program's arguments: the language, the scene, and the clock's frozen time when the URL
  // sets one (?time=MS, a test hook: pictures the same as the still tool's --time).
  function programArguments() {
    const args = ['--language', language];
    const time = query.get('time');
    if (time !== null && /^[0-9]{1,9}$/.test(time)) args.push('--time', time);
    const scene = fragmentScene();
    if (scene) args.push(scene);
    return args;
  }

  // The canvas's size in device pixels, so that lines stay sharp on screens of several pixels
  // to a CSS pixel. The browser's own device-pixel size is exact where the ratio is fractional;
  // where it disagrees with the CSS size times the ratio by more than rounding (an emulated
  // ratio reports CSS pixels there), the product is taken.
  let devicePixels = null;
  function canvasSize() {
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const scaled = [Math.max(1, Math.round(rect.width * ratio)), Math.max(1, Math.round(rect.height * ratio))];
    if (devicePixels && Math.abs(devicePixels[0] - scaled[0]) <= 1 && Math.abs(devicePixels[1] - scaled[1]) <= 1) {
      return devicePixels;
    }
    return scaled;
  }

  function resize() {
    if (!running) return;
    const [width, height] = canvasSize();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // Device pixels to a CSS pixel, as the canvas has them.
    const rect = canvas.getBoundingClientRect();
    Module._velaridomo_resize(width, height, rect.width > 0 ? width / rect.width : window.devicePixelRatio || 1);
  }

  // A window moved to a screen of another pixel ratio, or a zoom, changes the ratio alone.
  function watchRatio() {
    if (typeof window.matchMedia !== 'function') return;
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    const changed = () => {
      query.removeEventListener('change', changed);
      resize();
      watchRatio();
    };
    query.addEventListener('change', changed);
  }

  function watchSize() {
    window.addEventListener('resize', resize);
    watchRatio();
    if (typeof ResizeObserver === 'function') {
      const observer = new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        devicePixels = box ? [Math.max(1, box.inlineSize), Math.max(1, box.blockSize)] : null;
        resize();
      });
      try {
        observer.observe(canvas, { box: 'device-pixel-content-box' });
      } catch (e) {
        observer.observe(canvas);
      }
    }
  }

  // Pointer events, mouse and touch alike, to the program in device pixels from the canvas's
  // top-left corner. One pointer at a time: a second finger is ignored until the first lifts.
  const PRESS = 0, DRAG = 1, RELEASE = 2, HOVER = 3;
  let activePointer = null;

  function send(kind, event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) * canvas.width / rect.width);
    const y = Math.floor((event.clientY - rect.top) * canvas.height / rect.height);
    // How long ago it happened: a busy page gets a finger's moves and its lift late and
    // together, and a flick's speed must come from when the finger moved.
    const age = Math.max(0, Math.min(10000, Math.round(performance.now() - event.timeStamp)));
    Module._velaridomo_pointer(kind, x, y, Number.isFinite(age) ? age : 0);
  }

  function watchPointer() {
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (!running || activePointer !== null) return;
      activePointer = event.pointerId;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (e) { /* a pointer that is already gone */ }
      canvas.focus({ preventScroll: true });
      // A finger has no hover: it lands where it touches, as a touch screen moves the
      // pointer there before it presses.
      if (event.pointerType !== 'mouse') send(HOVER, event);
      send(PRESS, event);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!running) return;
      if (event.pointerId === activePointer) {
        send(DRAG, event);
      } else if (activePointer === null && event.pointerType === 'mouse') {
        send(HOVER, event);
      }
    });
    const lift = (event) => {
      if (!running || event.pointerId !== activePointer) return;
      activePointer = null;
      send(RELEASE, event);
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    // No menu, selection, drag of the picture, middle-button scrolling or double-tap zoom.
    for (const name of ['contextmenu', 'selectstart', 'dragstart', 'dblclick', 'gesturestart', 'mousedown',
      'auxclick']) {
      canvas.addEventListener(name, (event) => event.preventDefault());
    }
    document.addEventListener('gesturestart', (event) => event.preventDefault());
    canvas.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  }

  // Keys as GLUT names them: characters as their code, the rest as GLUT's special keys. The
  // program decides which do anything.
  const specialKeys = {
    F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
    ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103,
    PageUp: 104, PageDown: 105, Home: 106, End: 107, Insert: 108,
  };
  const stepKeys = new Set(['ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown']);

  function watchKeys() {
    window.addEventListener('keydown', (event) => {
      if (!running || event.ctrlKey || event.altKey || event.metaKey) return;
      if (event.key in specialKeys) {
        // The page does not scroll; arrows and pages only step scenes.
        if (stepKeys.has(event.key)) event.preventDefault();
        Module._velaridomo_special(specialKeys[event.key]);
      } else if (event.key === 'Escape') {
        Module._velaridomo_key(27);
      } else if (event.key.length === 1) {
        Module._velaridomo_key(event.key.charCodeAt(0) & 0xff);
      }
    });
  }

  // Links that name another scene, and the visitor's edits of the address, take the page there.
  function watchFragment() {
    window.addEventListener('hashchange', () => {
      if (running) Module._velaridomo_fragment_changed();
    });
  }

  if (!webglAvailable()) {
    fail('noWebgl');
    return;
  }

  window.Module = {
    canvas: canvas,
    arguments: programArguments(),
    onRuntimeInitialized: function () {
      if (failed) return;
      running = true;
    },
    // The program calls this once it has its context and its first scene.
    velaridomoStarted: function () {
      if (failed) return;
      watchSize();
      watchPointer();
      watchKeys();
      watchFragment();
      resize();
    },
    onAbort: function () {
      fail('loadFailed');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
  };

  // The program only where it can draw.
  const program = document.createElement('script');
  program.src = 'velaridomo.js';
  program.onerror = () => fail('loadFailed');
  document.body.appendChild(program);
})();
