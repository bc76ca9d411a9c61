// Web start, side by side: serves one or more built bundles (build-web/dist
// folders) on loopback ports and opens each in headless Chromium as a phone
// (390x844, touch), in turn, several times; prints the median and the range
// of the time from the bundle's last byte to the first drawn frame, and the
// game's own start-up lines of the last load.
//   node bench/web_start.mjs [--runs N] DIST [DIST...]
// Needs playwright-core (scripts/web-smoke's node_modules) and chromium.
import { createRequire } from 'node:module';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../scripts/web-smoke/package.json'));
const { chromium } = require('playwright-core');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };

function serve(dist) {
  const server = http.createServer((req, res) => {
    const rel = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dist, rel);
    if (!file.startsWith(dist) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function loadOnce(browser, port) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await page.waitForFunction(() => ['ready', 'error'].includes(document.body.dataset.state), null, { timeout: 90000 });
  const r = await page.evaluate(() => ({
    first: Number(document.body.dataset.firstFrameMs),
    last: Math.max(...performance.getEntriesByType('resource').filter((e) => /threadtill\.(js|wasm|data)$/.test(e.name)).map((e) => e.responseEnd)),
  }));
  await context.close();
  return { ms: r.first - r.last, lines: lines.filter((l) => /^(start|audio|ui): /.test(l)) };
}

async function main() {
  const args = process.argv.slice(2);
  let runs = 5;
  const dists = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--runs') runs = Number(args[++i]);
    else dists.push(path.resolve(args[i]));
  }
  if (!dists.length) { console.error('usage: node bench/web_start.mjs [--runs N] DIST [DIST...]'); process.exit(2); }
  const exe = process.env.CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({ executablePath: exe, headless: true,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
  const servers = await Promise.all(dists.map(serve));
  const times = dists.map(() => []);
  const last = dists.map(() => []);
  for (let run = 0; run < runs; ++run)
    for (let d = 0; d < dists.length; ++d) {
      const r = await loadOnce(browser, servers[d].address().port);
      times[d].push(r.ms);
      last[d] = r.lines;
    }
  for (let d = 0; d < dists.length; ++d) {
    const t = times[d].slice().sort((a, b) => a - b);
    console.log(`web-start: ${path.relative(process.cwd(), dists[d]) || '.'}: last byte to first frame median ${Math.round(t[t.length >> 1])} ms ` +
      `(min ${Math.round(t[0])}, max ${Math.round(t[t.length - 1])}, ${runs} loads)`);
    for (const l of last[d]) console.log(`web-start:   ${l}`);
  }
  await browser.close();
  servers.forEach((s) => s.close());
}

main();
