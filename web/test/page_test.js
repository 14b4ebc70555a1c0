// The live panel page in a real headless Chromium, served on 127.0.0.1:
//
//   node web/test/page_test.js SITE_DIR NATIVE_BENCH
//
// SITE_DIR is dist/web; NATIVE_BENCH the native gauge_bench, whose frame of
// a scenario the page's frame must equal pixel for pixel.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { launch } = require('./browser');
const { serve } = require('./serve');

const site = path.resolve(process.argv[2] || 'dist/web');
const nativeBench = process.argv[3];
const root = path.resolve(__dirname, '..', '..');

// 8-bit RGB PNG as the bench writes it.
function readPng(file) {
  const f = fs.readFileSync(file);
  let at = 8, w = 0, h = 0;
  const idat = [];
  while (at < f.length) {
    const len = f.readUInt32BE(at), type = f.toString('latin1', at + 4, at + 8);
    if (type === 'IHDR') { w = f.readUInt32BE(at + 8); h = f.readUInt32BE(at + 12); assert.strictEqual(f[at + 17], 2, 'RGB'); }
    if (type === 'IDAT') idat.push(f.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * 3, out = Buffer.alloc(stride * h);
  for (let y = 0; y < h; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const v = raw[y * (stride + 1) + 1 + i];
      const a = i >= 3 ? out[y * stride + i - 3] : 0, b = y ? out[(y - 1) * stride + i] : 0, c = i >= 3 && y ? out[(y - 1) * stride + i - 3] : 0;
      let p;
      if (filter === 0) p = v;
      else if (filter === 1) p = v + a;
      else if (filter === 2) p = v + b;
      else if (filter === 3) p = v + ((a + b) >> 1);
      else { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c); }
      out[y * stride + i] = p & 255;
    }
  }
  return { w, h, rgb: out };
}

const results = [];
async function check(name, fn) {
  try {
    await fn();
    results.push(['ok', name]);
    console.log('ok   ' + name);
  } catch (e) {
    results.push(['FAIL', name]);
    console.log('FAIL ' + name + '\n     ' + (e && e.stack || e));
  }
}

// The pixels of a panel rectangle, as a string to compare.
const regionOf = (pg, g) => pg.evaluate((g) => {
  const p = gaugePage.pixels();
  let s = 0;
  const parts = [];
  for (let y = g.y; y < g.y + g.h; ++y) {
    for (let x = g.x; x < g.x + g.w; ++x) { const i = (y * p.w + x) * 3; s = (s * 31 + p.rgb[i] * 65536 + p.rgb[i + 1] * 256 + p.rgb[i + 2]) >>> 0; }
    parts.push(s);
  }
  return parts.join(',');
}, g);

(async () => {
  const server = await serve(site);
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await launch();
  const pg = await browser.newPage({ width: 1600, height: 1000 });
  const problems = [];
  pg.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  pg.on('pageerror', (e) => problems.push('page error: ' + e.message));
  pg.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  pg.on('response', (r) => { if (r.status() >= 400) problems.push(r.status() + ' ' + r.url()); });

  await check('the page loads and flies the main panel with no console error', async () => {
    await pg.goto(url);
    await pg.waitForFunction('window.gaugePage && (gaugePage.page.ready || gaugePage.page.errors.length)', { timeout: 60000 });
    assert.deepStrictEqual(await pg.evaluate(() => gaugePage.page.errors), []);
    const before = await pg.evaluate(() => gaugePage.refreshNumber());
    await new Promise((r) => setTimeout(r, 1000));
    const after = await pg.evaluate(() => gaugePage.refreshNumber());
    assert.ok(after - before >= 9, 'refreshes in a second: ' + (after - before));
    const gauges = await pg.evaluate(() => gaugePage.gauges());
    assert.strictEqual(gauges.filter((g) => g.module === 'jetpanel').length, 64);
    assert.deepStrictEqual(problems, []);
  });

  await check('a frame of the page equals the native bench\'s frame of the same scenario', async () => {
    assert.ok(nativeBench, 'no native bench given');
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'gauge-web-native-'));
    execFileSync(nativeBench, ['--scenario', path.join(root, 'scenarios/takeoff_climb.scn'), '--out', out], { stdio: 'ignore' });
    const trace = fs.readFileSync(path.join(out, 'trace.txt'), 'utf8');
    const frame = /frame 5 refresh (\d+)/.exec(trace);
    const want = readPng(path.join(out, 'frame_0005.png'));
    const got = await pg.evaluate(async (refreshes) => {
      await gaugePage.open({ kind: 'flight', name: 'takeoff_climb.scn' });
      gaugePage.stop();
      for (const w of gaugePage.page.windows) gaugePage.setWindow(w.name, true);
      gaugePage.refresh(refreshes);
      const p = gaugePage.pixels();
      return { w: p.w, h: p.h, rgb: Array.from(p.rgb) };
    }, +frame[1]);
    assert.strictEqual(got.w, want.w);
    assert.strictEqual(got.h, want.h);
    let differ = 0;
    for (let i = 0; i < want.rgb.length; ++i) if (want.rgb[i] !== got.rgb[i]) ++differ;
    assert.strictEqual(differ, 0, differ + ' bytes differ');
  });

  await pg.evaluate(() => gaugePage.open({ kind: 'main' }));
  await pg.evaluate(() => gaugePage.stop());
  const gauges = await pg.evaluate(() => gaugePage.gauges());
  const ap = gauges.find((g) => g.gauge === 'autopilot');
  const asi = gauges.find((g) => g.gauge === 'airspeed');

  await check('clicking the autopilot engage bar engages the autopilot', async () => {
    assert.strictEqual(await pg.evaluate(() => gaugePage.get(103)), 0);
    const hit = await pg.evaluate((x, y) => gaugePage.click(x, y), ap.x + 776, ap.y + 75);
    assert.strictEqual(hit, 1);
    await pg.evaluate(() => gaugePage.refresh(1));
    assert.strictEqual(await pg.evaluate(() => gaugePage.get(103)), 1);
    const log = await pg.evaluate(() => document.getElementById('log').textContent);
    assert.match(log, /AutopilotMasterToggle.*AutopilotMasterEngaged 0 -> 1/);
  });

  await check('the overhead toggle button opens and closes its pop-up window', async () => {
    const t = gauges.find((g) => g.gauge === 'toggle_overhead');
    const open = () => pg.evaluate(() => gaugePage.page.windows.find((w) => w.name === 'Window01').open);
    assert.strictEqual(await open(), false);
    // The overhead window opens top left (main_panel.layout).
    const overhead = gauges.find((g) => g.x < 740 && g.y < 431);
    const closed = await regionOf(pg, overhead);
    await pg.evaluate((x, y) => gaugePage.click(x, y), t.x + t.w / 2, t.y + t.h / 2);
    assert.strictEqual(await open(), true);
    assert.notStrictEqual(await regionOf(pg, overhead), closed, 'the window\'s gauges are drawn');
    await pg.evaluate((x, y) => gaugePage.click(x, y), t.x + t.w / 2, t.y + t.h / 2);
    assert.strictEqual(await open(), false);
    assert.strictEqual(await regionOf(pg, overhead), closed);
  });

  await check('a sound the panel starts plays through Web Audio', async () => {
    await pg.click('#sound');  // a user's gesture lets the page make sound
    await pg.evaluate((x, y) => gaugePage.click(x, y), ap.x + 81, ap.y + 102);  // the flight director switch
    const log = await pg.evaluate(() => document.getElementById('log').textContent);
    assert.match(log, /sound started Sound\\Jetpanel_\w+\.wav/);
    await pg.waitForFunction(() => gaugePage.page.stats.soundsPlayed >= 1, { timeout: 10000 });
  });

  await check('turning the altitude knob changes the selected altitude shown', async () => {
    const window = { x: ap.x + 480, y: ap.y + 5, w: 130, h: 45 };
    await pg.evaluate(() => { gaugePage.refresh(2); });
    const before = await regionOf(pg, window);
    for (let i = 0; i < 5; ++i) await pg.evaluate((x, y) => { gaugePage.click(x, y); gaugePage.refresh(1); }, ap.x + 613, ap.y + 76);
    const after = await regionOf(pg, window);
    assert.notStrictEqual(after, before);
  });

  await check('moving the airspeed control moves the airspeed indicator', async () => {
    const before = await regionOf(pg, asi);
    await pg.evaluate(() => {
      const input = document.getElementById('control-ias');
      input.value = 250;
      input.dispatchEvent(new Event('input'));
      gaugePage.refresh(60);
    });
    assert.strictEqual(await pg.evaluate(() => gaugePage.get(61)), 250);
    assert.notStrictEqual(await regionOf(pg, asi), before);
  });

  // Opens a scenario or flight, plays it at eight times its speed and waits for its last frame.
  const replayToTheEnd = async (name, timeout) => {
    await pg.evaluate(async (name) => {
      await gaugePage.open({ kind: 'flight', name });
      document.getElementById('speed').value = '8';
      document.getElementById('speed').dispatchEvent(new Event('change'));
      gaugePage.play();
    }, name);
    await pg.waitForFunction(() => gaugePage.refreshNumber() >= gaugePage.page.replay.total && !gaugePage.page.replay.playing,
      { timeout });
  };

  await check('a replay plays to its last frame', async () => {
    await replayToTheEnd('ap_disconnect.scn', 60000);
    const pos = await pg.evaluate(() => [+document.getElementById('scrubber').value, gaugePage.page.replay.total]);
    assert.ok(pos[1] > 0);
    assert.strictEqual(pos[0], pos[1]);
    // Scrubbing back flies it again from the start.
    await pg.evaluate(() => gaugePage.seek(10));
    assert.strictEqual(await pg.evaluate(() => gaugePage.refreshNumber()), 10);
  });

  await check('a flight replays to its last frame, every readout agreeing with the flight', async () => {
    await replayToTheEnd('engine_start.csv', 120000);
    const [r, total, text] = await pg.evaluate(() => [gaugePage.refreshNumber(), gaugePage.page.replay.total,
      document.getElementById('readback').textContent]);
    // The flight's 86.6 s at 18 refreshes a second.
    assert.ok(total > 1500 && total < 1600, 'refreshes ' + total);
    assert.strictEqual(r, total);
    const m = /^readouts checked: (\d+), disagreements: (\d+)$/m.exec(text);
    assert.ok(m, text);
    assert.ok(+m[1] > 10 * total, text.slice(0, 200));
    assert.strictEqual(+m[2], 0, text.slice(0, 2000));
  });

  await check('no console error through the whole run', async () => {
    assert.deepStrictEqual(problems, []);
  });

  await browser.close();
  server.close();
  const failed = results.filter((r) => r[0] !== 'ok').length;
  console.log(results.length - failed + ' of ' + results.length + ' browser checks passed');
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
