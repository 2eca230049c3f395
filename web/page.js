// The page around the game: sizes the canvas to the screen's pixels, passes taps and the page's
// visibility to the game, starts the sound on the first tap, loads the web font before the game
// (its text layout measures it), registers the service worker, and offers the script driver
// as window.paddy.run(text). Query: ?clock=ISO&seed=N (virtual clock and seed), ?manual (only
// paddy.run moves the game), ?renderer=webgl (instead of the 2D canvas), ?restartAfter=SECONDS
// (hidden this long, the game starts afresh on return; default 60), ?debug, ?nosw.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('clock')) args.push('--clock', params.get('clock'));
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('manual')) args.push('--manual');
  if (params.has('debug')) args.push('--debug');

  var canvas = document.getElementById('game');
  var loading = document.getElementById('loading');

  // Portrait, as on a phone: a screen wider than 3:4 shows the game centred at 3:4.
  var vw = window.innerWidth, vh = window.innerHeight;
  var dpr = window.devicePixelRatio || 1;
  canvas.width = Math.round(Math.min(vw, Math.round(vh * 0.75)) * dpr);
  canvas.height = Math.round(vh * dpr);
  // The game keeps the pixel size it started with (its screen fits run once): a later resize (a
  // browser bar that hides, a turned tablet) scales the picture to fit, keeping its shape.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.min(w / canvas.width, h / canvas.height);
    var cw = Math.round(canvas.width * scale), ch = Math.round(canvas.height * scale);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.round((w - cw) / 2) + 'px';
    canvas.style.top = Math.round((h - ch) / 2) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  var started = false;
  function point(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  function unlockAudio() {
    if (Module.paddyWeb) Module.paddyWeb.unlockAudio();
  }
  var down = null;
  canvas.addEventListener('pointerdown', function (e) {
    if (!e.isPrimary || !started) return;
    e.preventDefault();
    unlockAudio();
    down = e.pointerId;
    if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
    var p = point(e);
    Module._paddy_pointer(1, p[0], p[1]);
  });
  function release(e, cancelled) {
    if (e.pointerId !== down || !started) return;
    down = null;
    var p = cancelled ? [-1e6, -1e6] : point(e);  // a cancelled touch taps nothing
    Module._paddy_pointer(0, p[0], p[1]);
  }
  canvas.addEventListener('pointerup', function (e) { release(e, false); });
  canvas.addEventListener('pointercancel', function (e) { release(e, true); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // Back after a longer absence (phones hide a tab for hours), the game starts afresh from its stored
  // record, as an app reopened: plots at their stored ripe moments, the offline earnings offered.
  // The record is written whole at every change, so nothing is lost. A short absence resumes.
  var restartAfter = 1000 * (params.has('restartAfter') ? Number(params.get('restartAfter')) : 60);
  var hiddenAt = null;
  document.addEventListener('visibilitychange', function () {
    if (!started) return;
    if (document.hidden) {
      hiddenAt = performance.now();
      Module._paddy_visibility(1);
      return;
    }
    var away = hiddenAt === null ? 0 : performance.now() - hiddenAt;
    hiddenAt = null;
    if (away >= restartAfter && !params.has('manual')) {
      location.reload();
      return;
    }
    Module._paddy_visibility(0);
  });

  var farmResolve;
  window.paddy = {
    // Resolves when the farm is up (performance.now() of that moment).
    farm: new Promise(function (resolve) { farmResolve = resolve; }),
    farmAt: null,
    // Runs driver script lines; returns what they print, throws with the driver's complaint.
    run: function (text) {
      var answer = JSON.parse(Module.ccall('paddy_run', 'string', ['string'], [String(text)]));
      if (answer.status !== 0) throw new Error(answer.err.trim() || 'script failed');
      return answer.out;
    },
    stats: function () { return JSON.parse(Module.ccall('paddy_stats', 'string', [], [])); }
  };

  window.Module = {
    canvas: canvas,
    paddyRenderer: params.get('renderer') || '2d',
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () {
      started = true;
      loading.hidden = true;
      document.body.dataset.state = 'running';
    },
    onPaddyState: function (state) {
      document.body.dataset.state = state;
      if (state === 'farm') {
        window.paddy.farmAt = performance.now();
        farmResolve(window.paddy.farmAt);
      }
    }
  };

  function startGame() {
    var script = document.createElement('script');
    script.src = 'paddy.js';
    document.body.appendChild(script);
  }
  // The text layout measures the web font: it must be there before the first text is laid out.
  if (document.fonts && document.fonts.load) {
    document.fonts.load('20px PaddyFont', '稻香小农场').then(startGame, startGame);
  } else {
    startGame();
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('paddy: no offline copy: ' + e); });
  }
})();
