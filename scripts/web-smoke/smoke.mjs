// Web smoke test: serves build-web/dist on a loopback port, opens it in
// headless Chromium as a phone (touch, portrait), waits for the game's ready
// signal, drags the joystick with a finger and checks that the player moved
// (from the "trace: player" console lines the game prints with ?trace=1) and
// that those lines never jump or hop between two players.
// Saves a screenshot to build/artifacts/web.png, then web-portrait.png (390x844)
// and web-landscape.png (844x390). Exit code 0 = pass.
// TT_WEB_QUERY adds to the page's query (e.g. "&uitest=1" for the UI showcase)
// and TT_WEB_SHOT names the screenshot instead.
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const dist = path.join(root, 'build-web/dist');
const artifacts = path.join(root, 'build/artifacts');

function findChromium() {
  if (process.env.CHROMIUM && fs.existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  return null;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml' };

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, '') || 'index.html';
    const file = path.join(dist, rel);
    if (!file.startsWith(dist) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Consecutive trace lines are one walk: never faster than she can run
// between their game times, and always the one player (a second object
// tagged Player, a pooled copy or a stale transform would make them hop).
const MAX_SPEED = 10;  // m/s, above her fastest upgraded walk
function checkSteadyTrace(traces) {
  const parsed = traces.map((l) => ({
    p: l.split(/\s+/).slice(2, 5).map(Number),
    t: Number((l.match(/ t=([-\d.]+)/) || [])[1]),
    players: Number((l.match(/ players=(\d+)/) || [])[1]),
    line: l,
  }));
  for (const e of parsed) if (e.players !== 1) throw new Error(`${e.players} active players in "${e.line}"`);
  for (let i = 1; i < parsed.length; ++i) {
    const a = parsed[i - 1], b = parsed[i];
    const step = Math.hypot(b.p[0] - a.p[0], b.p[2] - a.p[2]);
    if (!(step <= MAX_SPEED * (b.t - a.t) + 0.25))
      throw new Error(`the player jumped ${step.toFixed(2)} m in ${(b.t - a.t).toFixed(2)} s: "${a.line}" then "${b.line}"`);
  }
  console.log(`web-smoke: ${parsed.length} trace lines, no jumps`);
}

function fail(msg) { console.error(`web-smoke: FAIL: ${msg}`); process.exitCode = 1; }

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.html'))) return fail('no build-web/dist (run scripts/build-web)');
  const exe = findChromium();
  if (!exe) return fail('chromium not found on PATH (set CHROMIUM)');
  fs.mkdirSync(artifacts, { recursive: true });
  const server = await serve();
  const port = server.address().port;
  const browser = await chromium.launch({
    executablePath: exe,
    headless: true,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  const lines = [];
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      hasTouch: true, isMobile: true });
    const page = await context.newPage();
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
    await page.goto(`http://127.0.0.1:${port}/index.html?trace=1${process.env.TT_WEB_QUERY || ''}`);
    await page.waitForFunction(() => ['ready', 'error'].includes(document.body.dataset.state), null, { timeout: 90000 });
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state !== 'ready') throw new Error(`page state ${state}: ${await page.textContent('#status')}`);
    if (!lines.some((l) => l.includes('threadtill: ready'))) throw new Error('no ready line on the console');
    const firstFrameMs = await page.evaluate(() => Number(document.body.dataset.firstFrameMs));
    console.log(`web-smoke: first frame ${firstFrameMs} ms after the page load began (loopback, headless Chromium)`);
    // The start the game itself controls: from the last byte of the bundle to the first frame.
    const lastByteMs = await page.evaluate(() => Math.max(...performance.getEntriesByType('resource')
      .filter((r) => /threadtill\.(js|wasm|data)$/.test(r.name)).map((r) => r.responseEnd)));
    console.log(`web-smoke: first frame ${Math.round(firstFrameMs - lastByteMs)} ms after the last byte`);
    for (const l of lines.filter((l) => /^(start|audio|ui): /.test(l))) console.log(`web-smoke: game: ${l}`);

    // A finger goes down in the joystick area (lower half) and drags upwards for a second.
    const cdp = await context.newCDPSession(page);
    const start = { x: 195, y: 700 };
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    // Trace lines come every few frames, and software rendering on a busy
    // machine may draw only a few frames a second: wait for a line before the
    // finger goes down and for fresh ones after it is lifted.
    const traceCount = () => lines.filter((l) => l.startsWith('trace:')).length;
    const waitForTraces = async (count, ms) => {
      for (const until = Date.now() + ms; traceCount() < count && Date.now() < until;) await page.waitForTimeout(100);
    };
    await page.waitForTimeout(500);
    await waitForTraces(1, 30000);
    const before = lines.filter((l) => l.startsWith('trace: player')).length;
    await touch('touchStart', start);
    for (let i = 1; i <= 30; ++i) {
      await touch('touchMove', { x: start.x, y: start.y - Math.min(i * 4, 80) });
      await page.waitForTimeout(50);
    }
    // Keep the finger down until the game has drawn a few traced frames with it.
    const held = traceCount();
    await page.waitForTimeout(800);
    await waitForTraces(held + 2, 30000);
    await touch('touchEnd', null);
    await waitForTraces(traceCount() + 1, 30000);
    await page.screenshot({ path: path.join(artifacts, process.env.TT_WEB_SHOT || 'web.png') });

    const traces = lines.filter((l) => l.startsWith('trace: player'));
    const positions = traces.map((l) => l.split(/\s+/).slice(2, 5).map(Number));
    if (lines.some((l) => l.startsWith('trace: no player'))) {
      console.log('web-smoke: the scene has no player yet; movement not checked');
    } else {
      if (positions.length < 2 || traces.length <= before) throw new Error('no player trace lines');
      const first = positions[Math.max(0, before - 1)], last = positions[positions.length - 1];
      const moved = Math.hypot(last[0] - first[0], last[2] - first[2]);
      if (!(moved > 0.5)) throw new Error(`the player did not move with the joystick drag (moved ${moved.toFixed(2)} m)`);
      console.log(`web-smoke: player moved ${moved.toFixed(2)} m with the drag`);
      checkSteadyTrace(traces);
    }
    // The phone held upright, then turned: each picture after the game has drawn at that size.
    const shotBase = (process.env.TT_WEB_SHOT || 'web.png').replace(/\.png$/, '');
    for (const [name, viewport] of [['portrait', { width: 390, height: 844 }], ['landscape', { width: 844, height: 390 }]]) {
      await page.setViewportSize(viewport);
      await waitForTraces(traceCount() + 2, 30000);
      const shot = path.join(artifacts, `${shotBase}-${name}.png`);
      await page.screenshot({ path: shot });
      if (!(fs.statSync(shot).size > 1000)) throw new Error(`the ${name} screenshot is empty`);
    }
    console.log(`web-smoke: PASS (screenshot ${path.relative(root, path.join(artifacts, process.env.TT_WEB_SHOT || 'web.png'))})`);
  } catch (e) {
    fail(e.message);
    console.error(lines.slice(-30).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
}

main();
