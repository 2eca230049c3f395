// The page's side of the browser backend (declared in engine/web/browser.h): the 2D canvas that
// draws the draw list, atlas pages rasterised from SVG, text measured and drawn in the game's web
// font, localStorage, WebAudio and links. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $PaddyWeb__deps: ['$PaddyWebGL'],
  $PaddyWeb: {
    canvas: null,
    ctx: null,
    measure: null,
    pages: {},
    sprites: {},
    pending: 0,
    tints: null,
    fontFamily: 'PaddyFont, sans-serif',
    textCache: {},
    audio: { ctx: null, clips: {}, voices: {}, nextClip: 1 },

    renderer: '2d',
    context: function() {
      if (!PaddyWeb.ctx && !PaddyWeb.gl) {
        PaddyWeb.canvas = Module['canvas'] || document.getElementById('game');
        Module['paddyWeb'] = PaddyWeb;  // the page starts the sound on the first tap
        if (Module['paddyRenderer'] === 'webgl') {
          var gl = PaddyWeb.canvas.getContext('webgl', { alpha: false, antialias: false, premultipliedAlpha: true });
          if (gl && PaddyWebGL.init(gl)) {
            PaddyWeb.gl = gl;
            PaddyWeb.renderer = 'webgl';
            return null;
          }
          console.warn('paddy: no WebGL here; drawing on a 2D canvas');
        }
        PaddyWeb.ctx = PaddyWeb.canvas.getContext('2d', { alpha: false });
      }
      return PaddyWeb.ctx;
    },
    measurer: function() {
      if (!PaddyWeb.measure) PaddyWeb.measure = document.createElement('canvas').getContext('2d');
      return PaddyWeb.measure;
    },
    font: function(px) { return px + 'px ' + PaddyWeb.fontFamily; },
    rgb: function(r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    },
    // A sprite's region tinted by a colour other than white (multiplied, alpha kept).
    tinted: function(source, sx, sy, sw, sh, key, r, g, b) {
      if (!PaddyWeb.tints) PaddyWeb.tints = new Map();
      var found = PaddyWeb.tints.get(key);
      if (found) return found;
      if (PaddyWeb.tints.size > 256) PaddyWeb.tints.clear();
      var c = document.createElement('canvas');
      c.width = sw;
      c.height = sh;
      var t = c.getContext('2d');
      t.drawImage(source, sx, sy, sw, sh, 0, 0, sw, sh);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = PaddyWeb.rgb(r, g, b);
      t.fillRect(0, 0, sw, sh);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(source, sx, sy, sw, sh, 0, 0, sw, sh);
      PaddyWeb.tints.set(key, c);
      return c;
    },
    pageDone: function(page) {
      var gray = document.createElement('canvas');
      gray.width = page.canvas.width;
      gray.height = page.canvas.height;
      var g = gray.getContext('2d');
      g.filter = 'grayscale(1)';
      g.drawImage(page.canvas, 0, 0);
      page.gray = gray;
      page.ready = true;
      if (Module['_paddy_redraw']) Module['_paddy_redraw']();
    },
    // WebAudio: the context starts on the first tap (browsers allow no sound before one).
    unlockAudio: function() {
      var a = PaddyWeb.audio;
      if (a.ctx) {
        if (a.ctx.state === 'suspended') a.ctx.resume();
        return;
      }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      a.ctx = new Ctx();
      a.ctx.resume();
      for (var id in a.clips) PaddyWeb.decode(+id);
    },
    decode: function(id) {
      var a = PaddyWeb.audio, clip = a.clips[id];
      if (!a.ctx || !clip || clip.decoding) return;
      clip.decoding = true;
      var bytes = clip.bytes.slice().buffer;
      a.ctx.decodeAudioData(bytes, function(buffer) {
        clip.buffer = buffer;
        clip.bytes = null;
        // Loops started before the sound could play (the music) begin now.
        for (var v in a.voices) {
          var voice = a.voices[v];
          if (voice.clip === id && voice.loop && !voice.source) PaddyWeb.play(voice);
        }
      }, function() { console.warn('paddy: cannot decode sound ' + clip.path); });
    },
    play: function(voice) {
      var a = PaddyWeb.audio, clip = a.clips[voice.clip];
      if (!a.ctx || !clip || !clip.buffer) return;
      var source = a.ctx.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.paused ? 0 : voice.pitch;
      var gain = a.ctx.createGain();
      gain.gain.value = voice.volume;
      source.connect(gain);
      gain.connect(a.ctx.destination);
      source.onended = function() { if (a.voices[voice.id] === voice && !voice.loop) delete a.voices[voice.id]; };
      source.start();
      voice.source = source;
      voice.gain = gain;
    }
  },

  // The same draw list through WebGL: quads batched by texture (atlas pages, text runs), tint and
  // gray in the shader, clips as scissor rectangles. Chosen with ?renderer=webgl.
  $PaddyWebGL__deps: ['$PaddyWeb', 'paddy_text_ascent', 'paddy_text_line_height'],
  $PaddyWebGL: {
    gl: null, program: null, buffer: null, verts: null, n: 0, texture: null, white: null,
    textures: null, texts: {}, frame: 0, loc: {},
    init: function(gl) {
      var vs = 'attribute vec2 aPos; attribute vec2 aUv; attribute vec4 aColor; attribute float aGray;' +
               'uniform vec2 uSize; varying vec2 vUv; varying vec4 vColor; varying float vGray;' +
               'void main() { gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);' +
               ' vUv = aUv; vColor = aColor; vGray = aGray; }';
      var fs = 'precision mediump float; uniform sampler2D uTex; varying vec2 vUv; varying vec4 vColor; varying float vGray;' +
               'void main() { vec4 t = texture2D(uTex, vUv); float l = dot(t.rgb, vec3(0.299, 0.587, 0.114));' +
               ' gl_FragColor = vec4(mix(t.rgb, vec3(l), vGray) * vColor.rgb, t.a) * vColor.a; }';
      var compile = function(type, src) {
        var sh = gl.createShader(type);
        gl.shaderSource(sh, src);
        gl.compileShader(sh);
        return gl.getShaderParameter(sh, gl.COMPILE_STATUS) ? sh : null;
      };
      var v = compile(gl.VERTEX_SHADER, vs), f = compile(gl.FRAGMENT_SHADER, fs);
      if (!v || !f) return false;
      var p = gl.createProgram();
      gl.attachShader(p, v);
      gl.attachShader(p, f);
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) return false;
      var G = PaddyWebGL;
      G.gl = gl;
      G.program = p;
      G.textures = new WeakMap();  // texture of each source canvas (made here: a library literal keeps no Map)
      gl.useProgram(p);
      G.loc = { pos: gl.getAttribLocation(p, 'aPos'), uv: gl.getAttribLocation(p, 'aUv'),
                color: gl.getAttribLocation(p, 'aColor'), gray: gl.getAttribLocation(p, 'aGray'),
                size: gl.getUniformLocation(p, 'uSize') };
      G.verts = new Float32Array(4096 * 6 * 9);
      G.buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, G.buffer);
      var stride = 9 * 4;
      gl.enableVertexAttribArray(G.loc.pos);
      gl.vertexAttribPointer(G.loc.pos, 2, gl.FLOAT, false, stride, 0);
      gl.enableVertexAttribArray(G.loc.uv);
      gl.vertexAttribPointer(G.loc.uv, 2, gl.FLOAT, false, stride, 8);
      gl.enableVertexAttribArray(G.loc.color);
      gl.vertexAttribPointer(G.loc.color, 4, gl.FLOAT, false, stride, 16);
      gl.enableVertexAttribArray(G.loc.gray);
      gl.vertexAttribPointer(G.loc.gray, 1, gl.FLOAT, false, stride, 32);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      var white = document.createElement('canvas');
      white.width = white.height = 1;
      var wc = white.getContext('2d');
      wc.fillStyle = '#fff';
      wc.fillRect(0, 0, 1, 1);
      G.white = { canvas: white, w: 1, h: 1 };
      return true;
    },
    textureOf: function(source) {
      var G = PaddyWebGL, gl = G.gl, t = G.textures.get(source);
      if (t) return t;
      t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      G.textures.set(source, t);
      G.texture = null;  // the binding changed
      return t;
    },
    flush: function() {
      var G = PaddyWebGL, gl = G.gl;
      if (G.n === 0) return;
      gl.bufferData(gl.ARRAY_BUFFER, G.verts.subarray(0, G.n * 9), gl.STREAM_DRAW);
      gl.drawArrays(gl.TRIANGLES, 0, G.n);
      G.n = 0;
    },
    use: function(source) {
      var G = PaddyWebGL, gl = G.gl;
      if (G.texture === source) return;
      G.flush();
      var t = G.textureOf(source);
      gl.bindTexture(gl.TEXTURE_2D, t);
      G.texture = source;
    },
    // One quad: corners of (x, y, w, h), turned about (cx, cy); uv in texture fractions.
    quad: function(x, y, w, h, angle, cx, cy, u0, v0, u1, v1, r, g, b, a, gray) {
      var G = PaddyWebGL;
      if (G.n + 6 > G.verts.length / 9) G.flush();
      var xs = [x, x + w, x + w, x], ys = [y, y, y + h, y + h];
      if (angle !== 0) {
        var rad = angle * Math.PI / 180, c = Math.cos(rad), s = Math.sin(rad);
        for (var k = 0; k < 4; k++) {
          var dx = xs[k] - cx, dy = ys[k] - cy;
          xs[k] = cx + dx * c - dy * s;
          ys[k] = cy + dx * s + dy * c;
        }
      }
      var us = [u0, u1, u1, u0], vs = [v0, v0, v1, v1];
      var order = [0, 1, 2, 0, 2, 3], V = G.verts;
      for (var q = 0; q < 6; q++) {
        var i = order[q], o = G.n * 9;
        V[o] = xs[i]; V[o + 1] = ys[i]; V[o + 2] = us[i]; V[o + 3] = vs[i];
        V[o + 4] = r; V[o + 5] = g; V[o + 6] = b; V[o + 7] = a; V[o + 8] = gray;
        G.n++;
      }
    },
    // A text run rendered white once into a canvas of its own (tinted by the shader), kept while drawn.
    text: function(text, px) {
      var G = PaddyWebGL, key = px + '\x1f' + text, e = G.texts[key];
      if (!e) {
        var m = PaddyWeb.measurer();
        m.font = PaddyWeb.font(px);
        var pad = Math.ceil(px * 0.15);
        var w = Math.max(1, Math.ceil(m.measureText(text).width) + 2 * pad);
        var h = Math.max(1, _paddy_text_line_height(px) + 2 * pad);
        var c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        var t = c.getContext('2d');
        t.font = PaddyWeb.font(px);
        t.fillStyle = '#fff';
        t.fillText(text, pad, pad + _paddy_text_ascent(px));
        e = G.texts[key] = { canvas: c, w: w, h: h, pad: pad, frame: 0 };
      }
      e.frame = G.frame;
      return e;
    },
    draw: function(items, count, texts, r, g, b) {
      var G = PaddyWebGL, gl = G.gl;
      var W = PaddyWeb.canvas.width, H = PaddyWeb.canvas.height;
      G.frame++;
      gl.viewport(0, 0, W, H);
      gl.uniform2f(G.loc.size, W, H);
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(r, g, b, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      G.texture = null;
      var S = 28, base = items >> 2, f = HEAPF32, scissor = '';
      for (var i = 0; i < count; i++) {
        var o = base + i * S;
        var kind = f[o], id = f[o + 1];
        var x = f[o + 6], y = f[o + 7], w = f[o + 8], h = f[o + 9];
        var angle = f[o + 10], cx = f[o + 11], cy = f[o + 12];
        var cr = f[o + 15], cg = f[o + 16], cb = f[o + 17], ca = f[o + 18];
        var clip = f[o + 20] !== 0 ? f[o + 21] + ',' + f[o + 22] + ',' + f[o + 23] + ',' + f[o + 24] : '';
        if (clip !== scissor) {
          G.flush();
          scissor = clip;
          if (clip) {
            gl.enable(gl.SCISSOR_TEST);
            gl.scissor(f[o + 21], H - f[o + 22] - f[o + 24], f[o + 23], f[o + 24]);
          } else {
            gl.disable(gl.SCISSOR_TEST);
          }
        }
        if (kind === 1) {
          var t = (f[o + 25] | 0) * 2;
          var e = G.text(UTF8ToString(HEAP32[(texts >> 2) + t], HEAP32[(texts >> 2) + t + 1]), f[o + 26]);
          G.use(e.canvas);
          G.quad(x - e.pad * w, y - e.pad * h, e.w * w, e.h * h, angle, cx, cy, 0, 0, 1, 1, cr, cg, cb, ca, 0);
          continue;
        }
        if (angle === 0) {
          var x0 = Math.round(x), y0 = Math.round(y);
          w = Math.round(x + w) - x0;
          h = Math.round(y + h) - y0;
          x = x0;
          y = y0;
        }
        var u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (id === 0) {
          G.use(G.white.canvas);
        } else {
          var sp = PaddyWeb.sprites[id], page = sp && PaddyWeb.pages[sp.page];
          if (!page || !page.ready) continue;
          var pw = page.canvas.width, ph = page.canvas.height;
          u0 = (sp.x + Math.round(f[o + 2] * sp.w)) / pw;
          v0 = (sp.y + Math.round(f[o + 3] * sp.h)) / ph;
          u1 = (sp.x + Math.round(f[o + 4] * sp.w)) / pw;
          v1 = (sp.y + Math.round(f[o + 5] * sp.h)) / ph;
          G.use(page.canvas);
        }
        if (f[o + 13] !== 0) { var tu = u0; u0 = u1; u1 = tu; }
        if (f[o + 14] !== 0) { var tv = v0; v0 = v1; v1 = tv; }
        G.quad(x, y, w, h, angle, cx, cy, u0, v0, u1, v1, cr, cg, cb, ca, Math.min(1, Math.max(0, f[o + 19])));
      }
      G.flush();
      // Text runs not drawn for 30 frames give their textures back.
      for (var k in G.texts) {
        if (G.frame - G.texts[k].frame > 30) {
          var tex = G.textures.get(G.texts[k].canvas);
          if (tex) gl.deleteTexture(tex);
          delete G.texts[k];
        }
      }
      G.texture = null;
    }
  },

  paddy_canvas_width__deps: ['$PaddyWeb'],
  paddy_canvas_width: function() { PaddyWeb.context(); return PaddyWeb.canvas.width; },
  paddy_canvas_height__deps: ['$PaddyWeb'],
  paddy_canvas_height: function() { PaddyWeb.context(); return PaddyWeb.canvas.height; },

  paddy_canvas_draw__deps: ['$PaddyWeb', '$PaddyWebGL', 'paddy_text_ascent'],
  paddy_canvas_draw: function(items, count, texts, r, g, b, a) {
    var ctx = PaddyWeb.context();
    if (PaddyWeb.gl) {
      PaddyWebGL.draw(items, count, texts, r, g, b);
      return;
    }
    var W = PaddyWeb.canvas.width, H = PaddyWeb.canvas.height;
    var S = 28, base = items >> 2, f = HEAPF32;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = PaddyWeb.rgb(r, g, b);
    ctx.fillRect(0, 0, W, H);
    // Only a clip needs the state saved; transforms start from the identity for every item, and
    // the font and colour are set only when they change (parsing them is not free).
    var font = '', fill = '';
    for (var i = 0; i < count; i++) {
      var o = base + i * S;
      var kind = f[o], id = f[o + 1];
      var x = f[o + 6], y = f[o + 7], w = f[o + 8], h = f[o + 9];
      var angle = f[o + 10], cx = f[o + 11], cy = f[o + 12];
      var flipX = f[o + 13] !== 0, flipY = f[o + 14] !== 0;
      var cr = f[o + 15], cg = f[o + 16], cb = f[o + 17], ca = f[o + 18], gray = f[o + 19];
      var clip = f[o + 20] !== 0;
      if (clip) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[o + 21], f[o + 22], f[o + 23], f[o + 24]);
        ctx.clip();
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      if (angle !== 0) {
        ctx.translate(cx, cy);
        ctx.rotate(angle * Math.PI / 180);
        ctx.translate(-cx, -cy);
      }
      if (kind === 1) {
        var t = (f[o + 25] | 0) * 2;
        var ptr = HEAP32[(texts >> 2) + t], len = HEAP32[(texts >> 2) + t + 1];
        var px = f[o + 26];
        var wantFont = PaddyWeb.font(px);
        if (wantFont !== font) ctx.font = font = wantFont;
        var wantFill = PaddyWeb.rgb(cr, cg, cb);
        if (wantFill !== fill) ctx.fillStyle = fill = wantFill;
        ctx.globalAlpha = ca;
        ctx.translate(x, y);
        ctx.scale(w, h);  // a text's w and h carry its scaleX and scaleY
        ctx.fillText(UTF8ToString(ptr, len), 0, _paddy_text_ascent(px));
        if (clip) ctx.restore();
        continue;
      }
      if (angle === 0) {  // whole pixels, as the desktop snaps unturned quads
        var x0 = Math.round(x), y0 = Math.round(y);
        w = Math.round(x + w) - x0;
        h = Math.round(y + h) - y0;
        x = x0;
        y = y0;
      }
      if (flipX || flipY) {
        ctx.translate(x + w / 2, y + h / 2);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        ctx.translate(-(x + w / 2), -(y + h / 2));
      }
      if (id === 0) {
        var plain = PaddyWeb.rgb(cr, cg, cb);
        if (plain !== fill) ctx.fillStyle = fill = plain;
        ctx.globalAlpha = ca;
        ctx.fillRect(x, y, w, h);
        if (clip) ctx.restore();
        continue;
      }
      var s = PaddyWeb.sprites[id];
      var page = s && PaddyWeb.pages[s.page];
      if (page && page.ready) {
        var sx = s.x + Math.round(f[o + 2] * s.w), sy = s.y + Math.round(f[o + 3] * s.h);
        var sw = s.x + Math.round(f[o + 4] * s.w) - sx, sh = s.y + Math.round(f[o + 5] * s.h) - sy;
        if (sw > 0 && sh > 0) {
          gray = Math.min(1, Math.max(0, gray));
          var white = cr >= 0.999 && cg >= 0.999 && cb >= 0.999;
          // The gray twin over the picture at the gray ratio, as the desktop mixes them.
          for (var l = 0; l < 2; l++) {
            if (l === 0 ? gray >= 1 : gray <= 0) continue;
            var src = l === 0 ? page.canvas : page.gray, ax = sx, ay = sy;
            if (!white) {
              src = PaddyWeb.tinted(src, sx, sy, sw, sh, id + (l ? 'g' : 'n') + sx + ',' + sy + ',' + sw + ',' + sh + ',' +
                                    cr.toFixed(3) + cg.toFixed(3) + cb.toFixed(3), cr, cg, cb);
              ax = 0;
              ay = 0;
            }
            ctx.globalAlpha = l === 0 ? ca : ca * gray;
            ctx.drawImage(src, ax, ay, sw, sh, x, y, w, h);
          }
        }
      }
      if (clip) ctx.restore();
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
  },

  paddy_atlas_page__deps: ['$PaddyWeb'],
  paddy_atlas_page: function(id, w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    PaddyWeb.pages[id] = { canvas: c, gray: null, pending: 0, ready: false, sealed: false };
  },

  paddy_atlas_sprite__deps: ['$PaddyWeb'],
  paddy_atlas_sprite: function(id, pageId, x, y, w, h, svg, len) {
    var page = PaddyWeb.pages[pageId];
    PaddyWeb.sprites[id] = { page: pageId, x: x, y: y, w: w, h: h };
    page.pending++;
    PaddyWeb.pending++;
    var text = UTF8ToString(svg, len);
    var url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    var img = new Image();
    var done = function() {
      URL.revokeObjectURL(url);
      PaddyWeb.pending--;
      if (--page.pending === 0) PaddyWeb.pageDone(page);
    };
    img.onload = function() {
      page.canvas.getContext('2d').drawImage(img, x, y, w, h);
      done();
    };
    img.onerror = function() {
      console.warn('paddy: sprite ' + id + ' could not be rasterised');
      done();
    };
    img.src = url;
  },

  paddy_atlas_pending__deps: ['$PaddyWeb'],
  paddy_atlas_pending: function() { return PaddyWeb.pending; },

  paddy_text_advance__deps: ['$PaddyWeb'],
  paddy_text_advance: function(cp, px) {
    var m = PaddyWeb.measurer();
    m.font = PaddyWeb.font(px);
    return m.measureText(String.fromCodePoint(cp)).width;
  },
  paddy_text_line_height__deps: ['$PaddyWeb'],
  paddy_text_line_height: function(px) {
    var m = PaddyWeb.measurer();
    m.font = PaddyWeb.font(px);
    var t = m.measureText('中Ag');
    return Math.round(t.fontBoundingBoxAscent + t.fontBoundingBoxDescent) || px;
  },
  paddy_text_ascent__deps: ['$PaddyWeb'],
  paddy_text_ascent: function(px) {
    var key = 'a' + px;
    if (PaddyWeb.textCache[key] !== undefined) return PaddyWeb.textCache[key];
    var m = PaddyWeb.measurer();
    m.font = PaddyWeb.font(px);
    var a = Math.round(m.measureText('中Ag').fontBoundingBoxAscent) || px;
    PaddyWeb.textCache[key] = a;
    return a;
  },

  paddy_store_available: function() {
    try {
      var probe = 'paddy/.probe';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  paddy_store_get__deps: ['malloc'],
  paddy_store_get: function(key) {
    var v = null;
    try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },
  paddy_store_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      console.error('paddy: storage refused a write: ' + e);
      return 0;
    }
  },
  paddy_store_remove: function(key) {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
  },
  paddy_store_keys__deps: ['malloc'],
  paddy_store_keys: function(prefix) {
    var p = UTF8ToString(prefix), keys = [];
    try {
      for (var i = 0; i < window.localStorage.length; i++) {
        var k = window.localStorage.key(i);
        if (k && k.indexOf(p) === 0 && k !== 'paddy/.probe') keys.push(k.substring(p.length));
      }
    } catch (e) {}
    var s = keys.join('\n'), n = lengthBytesUTF8(s) + 1, out = _malloc(n);
    stringToUTF8(s, out, n);
    return out;
  },

  paddy_audio_prepare__deps: ['$PaddyWeb'],
  paddy_audio_prepare: function(file) {
    var path = UTF8ToString(file), bytes;
    try { bytes = FS.readFile(path); } catch (e) { return 0; }
    var a = PaddyWeb.audio, id = a.nextClip++;
    a.clips[id] = { path: path, bytes: bytes, buffer: null, decoding: false };
    if (a.ctx) PaddyWeb.decode(id);
    return id;
  },
  paddy_audio_length__deps: ['$PaddyWeb'],
  paddy_audio_length: function(id) {
    var clip = PaddyWeb.audio.clips[id];
    return clip && clip.buffer ? clip.buffer.duration : -1;
  },
  paddy_audio_start__deps: ['$PaddyWeb'],
  paddy_audio_start: function(clip, id, loop, volume, pitch) {
    var voice = { id: id, clip: clip, loop: loop !== 0, volume: volume, pitch: pitch, paused: false, source: null };
    PaddyWeb.audio.voices[id] = voice;
    PaddyWeb.play(voice);
  },
  paddy_audio_stop__deps: ['$PaddyWeb'],
  paddy_audio_stop: function(id) {
    var voice = PaddyWeb.audio.voices[id];
    if (!voice) return;
    delete PaddyWeb.audio.voices[id];
    if (voice.source) { try { voice.source.stop(); } catch (e) {} }
  },
  paddy_audio_pause__deps: ['$PaddyWeb'],
  paddy_audio_pause: function(id, paused) {
    var voice = PaddyWeb.audio.voices[id];
    if (!voice) return;
    voice.paused = paused !== 0;
    if (voice.source) voice.source.playbackRate.value = voice.paused ? 0 : voice.pitch;
  },
  paddy_audio_volume__deps: ['$PaddyWeb'],
  paddy_audio_volume: function(id, volume) {
    var voice = PaddyWeb.audio.voices[id];
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  },

  paddy_clipboard_write: function(text) {
    var t = UTF8ToString(text);
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(function() {});
    } catch (e) {}
  },

  paddy_open_url: function(url) {
    var u;
    try { u = new URL(UTF8ToString(url), location.href); } catch (e) { return 0; }
    if (u.protocol !== 'https:' && u.protocol !== 'http:') return 0;  // only links, never script
    window.open(u.href, '_blank', 'noopener');
    return 1;
  },

  paddy_page_ready__deps: ['$PaddyWeb'],
  paddy_page_ready: function(state) {
    var s = UTF8ToString(state);
    if (Module['onPaddyState']) Module['onPaddyState'](s);
  }

});
