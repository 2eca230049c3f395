// What the browser tests share: the built site served on loopback, Debian's Chromium through
// playwright-core, and helpers that speak to the game through window.paddy.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const site = process.env.PADDY_SITE || path.join(repo, 'build', 'web', 'site');
export const results = path.join(here, 'test-results');
export const CLOCK = '2026-12-22T08:00:00Z';
export const SEED = 3;

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TABLET = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 };

export async function launch() {
  if (!fs.existsSync(path.join(site, 'paddy.wasm'))) throw new Error(`no web build in ${site}: run scripts/build web`);
  fs.mkdirSync(results, { recursive: true });
  const server = await startServer({ root: site });
  const browser = await chromium.launch({
    executablePath: process.env.PADDY_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--mute-audio', ...(process.env.PADDY_CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
  });
  return { server, browser, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function close({ server, browser }) {
  await browser.close();
  await new Promise((resolve) => server.close(resolve));
}

// Opens the page and waits for the farm; collects page errors so a test can insist on none.
export async function openFarm(context, url, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.goto(url + query);
  await waitForFarm(page);
  return page;
}

export async function waitForFarm(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'farm', null, { timeout: 20000 });
}

export function run(page, text) {
  return page.evaluate((t) => window.paddy.run(t), text);
}

export async function dump(page) {
  const out = await run(page, 'dump');
  return JSON.parse(out.trim().split('\n').pop());
}

// Where a tap reaches the index-th active object of that name, in CSS pixels of the page (the
// driver's `list` answers screen pixels from the bottom-left of the canvas).
export async function pointOf(page, name, index = 0) {
  const out = await run(page, `list ${name}`);
  const line = out.trim().split('\n').filter(Boolean)[index];
  if (!line) throw new Error(`${name}#${index} is not tappable now:\n${out}`);
  const [, x, y] = line.split(' ');
  return page.evaluate(([sx, sy]) => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    return { x: r.left + sx * r.width / c.width, y: r.top + (c.height - sy) * r.height / c.height };
  }, [Number(x), Number(y)]);
}

// Coins of one harvest of seed 0 on a fresh farm, from the tables: single-precision steps,
// rounded half to even, as the game computes them.
export function freshSeedZeroYield() {
  const table = (name) => fs.readFileSync(path.join(repo, 'assets', 'CSVRoot', name + '.csv'), 'utf8')
    .trim().split(/\r?\n/).slice(2).map((l) => l.split(','));
  const head = (name) => fs.readFileSync(path.join(repo, 'assets', 'CSVRoot', name + '.csv'), 'utf8').split(/\r?\n/)[0].split(',');
  const column = (name, col, row) => Number(table(name)[row][head(name).indexOf(col)]);
  const baseYield = column('CSVSeedBase', 'yield', 0);
  const rate = Number(table('CSVSeedLvUp').find((r) => r[0] === '0' && r[1] === '0')[2]);
  const online = ['CSVHouse', 'CSVCar', 'CSVClothes'].reduce((sum, t) => sum + column(t, 'onlineEarnings', 0), 0);
  const f = Math.fround;
  const a = f(f(rate + 100) / 100);
  const d = f(f(f(a * baseYield) * (online + 100)) / 100);
  const floor = Math.floor(d);
  const rest = d - floor;
  return rest > 0.5 || (rest === 0.5 && floor % 2 === 1) ? floor + 1 : floor;
}
