// Figures of the browser build in headless Chromium (not a test: numbers for docs/web.md).
//   node tests/web/measure.mjs [--idle SECONDS] [--settle SECONDS]
// Download size of the site (gzipped as a server would send it), time from navigation to the
// first farm frame, the farm's frame time, and the page's main-thread time while idle on the farm.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { PHONE, close, launch, openFarm, run, site } from './harness.mjs';

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const idleSeconds = option('--idle', 60);
// The figures stop their idle loops a minute after the last touch: idle is measured after that.
const settleSeconds = option('--settle', 65);

function siteSizes() {
  const rows = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const f = path.join(dir, e.name);
      if (e.isDirectory()) walk(f);
      else if (e.name !== 'sizes.txt') {
        const data = fs.readFileSync(f);
        rows.push({ file: path.relative(site, f), bytes: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length });
      }
    }
  };
  walk(site);
  return rows.sort((a, b) => b.gzip - a.gzip);
}

const env = await launch();
const sizes = siteSizes();
const total = sizes.reduce((s, r) => ({ bytes: s.bytes + r.bytes, gzip: s.gzip + r.gzip }), { bytes: 0, gzip: 0 });
console.log('download:');
for (const r of sizes.slice(0, 6)) console.log(`  ${r.file.padEnd(26)} ${(r.bytes / 1024).toFixed(0).padStart(6)} KiB  ${(r.gzip / 1024).toFixed(0).padStart(6)} KiB gzipped`);
console.log(`  all ${sizes.length} files: ${(total.bytes / 1048576).toFixed(2)} MiB, ${(total.gzip / 1048576).toFixed(2)} MiB gzipped`);

// First farm frame: a fresh context each time (nothing cached), median of five.
const firsts = [];
for (let i = 0; i < 5; i++) {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, '?nosw');
  firsts.push(await page.evaluate(() => window.paddy.farmAt));
  await context.close();
}
firsts.sort((a, b) => a - b);
console.log(`navigation to first farm frame: median ${firsts[2].toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(', ')})`);

// Frame time: 300 animation frames of the moving farm with each renderer. The page's own time
// for a drawn frame, and the time between animation frames (the whole frame, rasterising included).
for (const renderer of ['2d', 'webgl']) {
  const context = await env.browser.newContext(PHONE);
  const page = await openFarm(context, env.url, `?nosw&renderer=${renderer}`);
  await page.waitForTimeout(1000);
  const frame = await page.evaluate(async () => {
    const before = window.paddy.stats();
    const start = performance.now();
    await new Promise((resolve) => {
      let n = 0;
      const next = () => (++n < 300 ? requestAnimationFrame(next) : resolve());
      requestAnimationFrame(next);
    });
    const after = window.paddy.stats();
    return { drawn: after.drawn - before.drawn, frames: after.frames - before.frames, step: after.stepMs - before.stepMs,
             build: after.buildMs - before.buildMs, draw: after.drawMs - before.drawMs, wall: performance.now() - start,
             renderer: Module.paddyWeb.renderer };
  });
  console.log(`farm frames, ${frame.renderer}: ${(frame.wall / 300).toFixed(1)} ms between animation frames; stepped ` +
              `${frame.frames}, drawn ${frame.drawn}; per frame game ${(frame.step / frame.frames).toFixed(2)} ms, ` +
              `draw list ${(frame.build / frame.frames).toFixed(2)} ms, drawing ${(frame.draw / Math.max(1, frame.drawn)).toFixed(2)} ms`);
  await context.close();
}

const context = await env.browser.newContext(PHONE);
const page = await openFarm(context, env.url, '?nosw');
// Idle: nobody touches the farm; main-thread busy time from the DevTools protocol.
await page.waitForTimeout(settleSeconds * 1000);
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const startStats = await page.evaluate(() => window.paddy.stats());
const m0 = await metric();
await page.waitForTimeout(idleSeconds * 1000);
const m1 = await metric();
const endStats = await page.evaluate(() => window.paddy.stats());
const busy = m1.TaskDuration - m0.TaskDuration;
const wall = m1.Timestamp - m0.Timestamp;
console.log(`idle on the farm for ${wall.toFixed(0)} s: main thread busy ${(busy * 1000).toFixed(0)} ms = ` +
            `${(100 * busy / wall).toFixed(2)} % of a core; script ${((m1.ScriptDuration - m0.ScriptDuration) * 1000).toFixed(0)} ms; ` +
            `frames stepped ${endStats.frames - startStats.frames}, drawn ${endStats.drawn - startStats.drawn}`);
await context.close();
await close(env);
