// Measures the live panel page in headless Chromium (a measurement, not a
// timed test): milliseconds per refresh and per draw of the main panel,
// steady and while a flight replays, a whole-panel draw, the page's
// start-up, and what it downloads, gzipped.
//
//   node web/test/measure.js [SITE_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('./browser');
const { serve } = require('./serve');

const site = path.resolve(process.argv[2] || 'dist/web');

(async () => {
  const server = await serve(site);
  const browser = await launch();
  const pg = await browser.newPage({ width: 1600, height: 1000 });
  const starts = [];
  let m;
  for (let i = 0; i < 3; ++i) {
    await pg.goto('http://127.0.0.1:' + server.address().port + '/?' + i);
    await pg.waitForFunction('window.gaugePage && gaugePage.page.ready', { timeout: 60000 });
    starts.push(await pg.evaluate(() => ({
      page: performance.now(), open: gaugePage.page.stats.startupMs,
      files: performance.getEntriesByType('resource').map((e) => e.name.replace(/^.*\/\/[^/]+\//, '')),
    })));
  }
  m = await pg.evaluate(async () => {
    gaugePage.stop();
    const stats = (l) => {
      const s = l.slice().sort((x, y) => x - y);
      return { mean: s.reduce((x, y) => x + y, 0) / s.length, median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)] };
    };
    // Each panel opened is a fresh host instance with its own functions.
    const run = (n) => {
      const a = gaugePage.page.api;
      const R = [], D = [];
      for (let i = 0; i < n; ++i) {
        let t = performance.now(); a.refresh(1); R.push(performance.now() - t);
        t = performance.now(); gaugePage.draw(); D.push(performance.now() - t);
      }
      return { refresh: stats(R), draw: stats(D) };
    };
    const steady = run(180);
    await gaugePage.open({ kind: 'flight', name: 'takeoff_climb.scn' });
    gaugePage.stop();
    const replay = run(600);
    const F = [];
    for (let i = 0; i < 20; ++i) {
      gaugePage.setWindow('Window01', i % 2 === 0);
      const t = performance.now(); gaugePage.draw(); F.push(performance.now() - t);
    }
    return { steady, replay, full: stats(F) };
  });
  await browser.close();
  server.close();

  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  const files = starts[0].files.filter((f) => fs.existsSync(path.join(site, f)));
  const kb = (n) => (n / 1024).toFixed(0) + ' KB';
  const ms = (v) => v.toFixed(2);
  const med = (l) => l.slice().sort((x, y) => x - y)[l.length >> 1];
  let total = 0, totalRaw = 0;
  console.log('| file | raw | gzipped |\n|---|---:|---:|');
  for (const f of ['index.html', ...files]) {
    const raw = fs.statSync(path.join(site, f)).size, z = gz(f);
    total += z; totalRaw += raw;
    console.log('| `' + f + '` | ' + kb(raw) + ' | ' + kb(z) + ' |');
  }
  console.log('| the main panel page, in all | ' + kb(totalRaw) + ' | **' + kb(total) + '** |\n');
  console.log('| main panel (64 gauges) | refresh mean / median / 95th | draw mean / median / 95th | refresh + draw mean |');
  console.log('|---|---:|---:|---:|');
  for (const [name, r] of [['steady inputs, 180 refreshes', m.steady], ['take-off and climb replayed, 600 refreshes', m.replay]])
    console.log('| ' + name + ' | ' + ms(r.refresh.mean) + ' / ' + ms(r.refresh.median) + ' / ' + ms(r.refresh.p95) + ' ms | ' +
      ms(r.draw.mean) + ' / ' + ms(r.draw.median) + ' / ' + ms(r.draw.p95) + ' ms | ' + ms(r.refresh.mean + r.draw.mean) + ' ms |');
  console.log('| the whole panel drawn (a window opened or closed) | | ' + ms(m.full.mean) + ' / ' + ms(m.full.median) + ' / ' + ms(m.full.p95) + ' ms | |\n');
  console.log('start-up, page load to the first frame of the main panel (three loads): ' +
    starts.map((s) => s.page.toFixed(0) + ' ms').join(', ') + ' (median ' + med(starts.map((s) => s.page)).toFixed(0) +
    ' ms); of which opening the panel (host instance, the module compiled, gauges installed, first draw): ' +
    starts.map((s) => s.open.toFixed(0) + ' ms').join(', '));
})().catch((e) => { console.error(e); process.exit(1); });
