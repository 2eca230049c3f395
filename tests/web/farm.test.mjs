// The game in Debian's Chromium, headless: a phone (390x844 at device scale 3, touch) and a
// tablet (768x1024, mouse). Loading hands over to the farm, a tap on an empty plot opens the
// planting panel, a crop is planted, ripens and is harvested for the coins the tables imply, a
// reload keeps the farm, the page starts with the network cut after the first visit, and the
// shared script leaves the same stored record as the desktop driver.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  CLOCK, PHONE, SEED, TABLET, close, dump, freshSeedZeroYield, here, launch, openFarm, pointOf, repo, results, run,
  waitForFarm,
} from './harness.mjs';

let env;
before(async () => { env = await launch(); });
after(async () => { if (env) await close(env); });

const manual = `?clock=${CLOCK}&seed=${SEED}&manual&nosw`;

test('phone: plant by touch, ripen, harvest for the table coins; a reload keeps the farm', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, manual);
  await run(page, 'frames 2');  // the plots set themselves up in their first frame, as in the driver's scripts
  let save = (await dump(page)).save;
  assert.equal(save.coin, 500);

  // A finger on the empty plot opens the planting panel.
  const land = await pointOf(page, 'land0');
  await page.touchscreen.tap(land.x, land.y);
  await run(page, 'advance 0.6');
  assert.equal((await run(page, 'active UISeed')).trim(), 'true');
  await page.screenshot({ path: path.join(results, 'phone-planting-panel.png') });
  await page.screenshot({ path: path.join(results, 'web-phone-panel-390x844.jpg'), type: 'jpeg', quality: 80, scale: 'css' });

  const seed = await pointOf(page, 'seedItem', 0);
  await page.touchscreen.tap(seed.x, seed.y);
  await run(page, 'advance 1');
  let state = await dump(page);
  assert.equal(state.save.landSeedLv[0], 0, 'seed 0 is planted on land0');
  assert.equal(state.derived.lands[0].state, 'Growthing');
  assert.equal(state.derived.dialogNums, 0, 'the panel closed after planting');

  // The birds come while it grows; the advert sends them away. Then it is ripe.
  await run(page, 'advance 13\ntap btnAd\nadvance 22\ntap btnAd\nadvance 0.5');
  await page.screenshot({ path: path.join(results, 'phone-ripe.png') });
  const ripe = await pointOf(page, 'land0');
  await page.touchscreen.tap(ripe.x, ripe.y);
  await run(page, 'advance 1');
  state = await dump(page);
  const yieldCoins = freshSeedZeroYield();
  assert.ok(yieldCoins > 0);
  assert.equal(state.save.coin, 500 + yieldCoins);
  assert.equal(state.save.riceGainRecord[0], yieldCoins);
  assert.equal(state.save.landSeedLv[0], -1, 'the plot is empty again');
  await page.screenshot({ path: path.join(results, 'phone-farm.png') });

  await page.reload();
  await waitForFarm(page);
  save = (await dump(page)).save;
  assert.equal(save.coin, 500 + yieldCoins, 'the reload found the stored farm');
  assert.deepEqual(save.riceGainRecord, state.save.riceGainRecord);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('tablet: a mouse click on an empty plot opens the planting panel', async () => {
  const context = await env.browser.newContext(TABLET);
  const page = await openFarm(context, env.url, '?nosw');
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(results, 'web-tablet-farm-768x1024.jpg'), type: 'jpeg', quality: 80 });
  const land = await pointOf(page, 'land1');
  await page.mouse.click(land.x, land.y);
  await page.waitForFunction(() => window.paddy.run('active UISeed').trim() === 'true', null, { timeout: 5000 });
  await page.waitForTimeout(800);  // the open animation
  await page.screenshot({ path: path.join(results, 'tablet-planting-panel.png') });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the shared script leaves the same stored record as the desktop driver', async (t) => {
  const desktop = path.join(repo, 'build', 'default', 'paddy');
  if (!fs.existsSync(desktop)) {
    t.skip('no desktop build (scripts/build default)');
    return;
  }
  const script = path.join(here, 'scripts', 'first_harvest.txt');
  const folder = fs.mkdtempSync(path.join(results, 'desktop-'));
  const out = execFileSync(desktop, ['--headless', '--data-dir', folder, '--clock', CLOCK, '--seed', String(SEED),
                                     '--script', script], { env: { ...process.env, TZ: 'Asia/Shanghai' } }).toString();
  fs.rmSync(folder, { recursive: true, force: true });
  const desktopDump = JSON.parse(out.trim().split('\n').pop());

  const context = await env.browser.newContext({ ...PHONE, timezoneId: 'Asia/Shanghai' });
  const page = await openFarm(context, env.url, manual);
  const browserOut = await run(page, fs.readFileSync(script, 'utf8'));
  const browserDump = JSON.parse(browserOut.trim().split('\n').pop());
  assert.deepEqual(browserDump.save, desktopDump.save);
  assert.equal(browserDump.save.coin, 500 + freshSeedZeroYield());
  await context.close();
});

test('offline: after the first visit the game starts with the network cut', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url);
  // The worker has cached every file once it is active.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) throw new Error('no active worker');
  });
  await context.setOffline(true);
  await page.reload();
  await waitForFarm(page);
  assert.equal((await dump(page)).save.coin, 500);
  const cached = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('paddy-')));
  assert.equal(cached.length, 1, 'one cache of one version');
  assert.deepEqual(page.errors, []);
  await context.close();
});

const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('a hidden page runs no frames and plays on when shown again', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw');
  await setHidden(page, true);
  const before = await page.evaluate(() => window.paddy.stats().frames);
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => window.paddy.stats().frames), before, 'no frame while hidden');
  await setHidden(page, false);
  await page.waitForTimeout(600);
  assert.ok(await page.evaluate(() => window.paddy.stats().frames) > before, 'frames again once shown');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a resting page compares its frame a few times a second, not at every frame it steps', async () => {
  // Under ?manual the game does not move by itself, so the loop comes to rest at once; resting, it
  // wakes every tenth of a second (and at each whole second), steps the frames of the time that
  // passed and compares only the last. The farm's opening tween stays "playing" there, since the
  // game is never stepped, and must not keep the page comparing every frame it steps.
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, manual);
  await run(page, 'frames 2');
  await page.waitForFunction(() => window.paddy.stats().resting, null, { timeout: 5000 });
  await page.waitForTimeout(300);
  const before = await page.evaluate(() => window.paddy.stats());
  const start = Date.now();
  await page.waitForTimeout(3000);
  const after = await page.evaluate(() => window.paddy.stats());
  const seconds = (Date.now() - start) / 1000;
  const stepped = after.frames - before.frames;
  const compared = after.built - before.built;
  assert.ok(after.resting, 'still resting');
  assert.equal(after.drawn, before.drawn, 'nothing drawn while resting');
  assert.ok(stepped > 30 * seconds, `stepped ${stepped} frames in ${seconds} s: the game keeps its time`);
  assert.ok(compared > 0, 'a resting page still looks');
  assert.ok(compared <= 15 * seconds, `compared ${compared} frames in ${seconds} s (stepped ${stepped})`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('back after a long absence, the game starts afresh from its stored record', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw&restartAfter=0.3');
  await run(page, 'frames 2\ntap Farm/Lands/land0\nadvance 0.6\ntap seedItem#0\nadvance 1');
  const planted = (await dump(page)).save;
  assert.equal(planted.landSeedLv[0], 0);
  await setHidden(page, true);
  await page.waitForTimeout(400);
  const reloaded = page.waitForEvent('load');  // the page starts the game again
  await setHidden(page, false);
  await reloaded;
  await waitForFarm(page);
  const save = (await dump(page)).save;
  assert.equal(save.landSeedLv[0], 0, 'the crop is still planted');
  assert.equal(save.coin, planted.coin);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('sound starts on the first tap: the music plays, a tap sound is decoded', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw');
  assert.equal(await page.evaluate(() => Module.paddyWeb.audio.ctx), null, 'no sound before a tap');
  const land = await pointOf(page, 'land0');
  await page.touchscreen.tap(land.x, land.y);
  await page.waitForFunction(() => {
    const a = Module.paddyWeb.audio;
    return a.ctx && Object.values(a.voices).some((v) => v.loop && v.source);
  }, null, { timeout: 5000 });
  const sound = await page.evaluate(() => {
    const a = Module.paddyWeb.audio;
    return { state: a.ctx.state, decoded: Object.values(a.clips).filter((c) => c.buffer).map((c) => c.path) };
  });
  assert.equal(sound.state, 'running');
  assert.ok(sound.decoded.some((p) => p.endsWith('m_hall.ogg')), JSON.stringify(sound.decoded));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the WebGL renderer draws the farm too (?renderer=webgl)', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw&renderer=webgl');
  await page.waitForFunction(() => window.paddy.stats().drawn > 5, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => Module.paddyWeb.renderer), 'webgl');
  await page.screenshot({ path: path.join(results, 'phone-farm-webgl.png') });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the clipboard: a copy reaches the system clipboard and reads back in the game', async () => {
  const context = await env.browser.newContext(PHONE);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openFarm(context, env.url, '?nosw');
  await run(page, 'clipboard set 稻香');
  assert.equal((await run(page, 'clipboard')).trim(), '稻香');
  await page.waitForFunction(async () => (await navigator.clipboard.readText()) === '稻香', null, { timeout: 3000 });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after a resize the picture keeps its shape and taps still land', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw&manual');
  await run(page, 'frames 2');
  await page.setViewportSize({ width: 390, height: 700 });  // a browser bar comes back
  await page.waitForFunction(() => document.getElementById('game').getBoundingClientRect().bottom <= 700.5);
  const shape = await page.evaluate(() => {
    const c = document.getElementById('game').getBoundingClientRect();
    return { css: c.width / c.height, pixels: document.getElementById('game').width / document.getElementById('game').height,
             bottom: c.bottom };
  });
  assert.ok(Math.abs(shape.css - shape.pixels) < 0.01, JSON.stringify(shape));
  const land = await pointOf(page, 'land0');
  await page.touchscreen.tap(land.x, land.y);
  await run(page, 'advance 0.6');
  assert.equal((await run(page, 'active UISeed')).trim(), 'true');
  await context.close();
});

test('a write the storage refuses is reported, and the stored farm stays whole', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, `?nosw&manual&clock=${CLOCK}&seed=${SEED}`);
  const messages = [];
  page.on('console', (m) => messages.push(m.text()));
  await run(page, 'frames 2');
  const before = (await dump(page)).save;
  // The storage is full from now on.
  await page.evaluate(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (String(key).startsWith('paddy/')) throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await run(page, 'tap Farm/Lands/land0\nadvance 0.6\ntap seedItem#0\nadvance 1');
  assert.ok(messages.some((m) => m.includes('could not write')), messages.join('\n'));
  await page.reload();
  await waitForFarm(page);
  const after = (await dump(page)).save;
  assert.deepEqual(after, before, 'the record before the refused write, complete');
  await context.close();
});
