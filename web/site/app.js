// The live panel page: the modules built for WebAssembly, flown through the
// host emulator (gauge_web.wasm) at 18 refreshes a second and drawn on a
// canvas; controls, clicks, the log, pop-up windows, sound, replay and the
// catalogue. window.gaugePage is the page's interface (the browser tests use it).
'use strict';

const RATE = 18;
const MODULES = ['jetpanel', 'sst_fuel_total', 'sst_fuel_gauge', 'panel_toggle_30', 'panel_toggle_31',
  'panel_toggle_32', 'panel_toggle_34', 'fuel_switch_1', 'fuel_switch_2', 'fuel_switch_3', 'course_knob',
  'gear_handle', 'switch_panel', 'master_caution', 'master_warning', 'attendant_chime', 'turboprop_master',
  'autoland', 'hud_heading', 'cabin_alt', 'flap_indicator', 'mfd_one', 'mfd_two'];
const FLIGHTS = [
  ['takeoff_climb.scn', 'Take-off and climb'], ['ils_autoland.scn', 'ILS approach and auto-land'],
  ['ap_disconnect.scn', 'Autopilot disconnect'], ['cold_and_dark.scn', 'Cold and dark to engine start'],
  ['night_lighting.scn', 'Night lighting'],
  // The flights of flights/, replayed on the flight panel and read back.
  ['engine_start.csv', 'Flight: engine start'], ['takeoff_climb.csv', 'Flight: take-off and climb'],
  ['approach_landing.csv', 'Flight: approach and landing'], ['recorded_flight.csv', 'Flight: recorded flight'],
];
// The main window's toggle buttons: the key event each sends and the window it opens (panel.cfg).
const WINDOW_KEYS = { 0x10176: 'Window01', 0x10178: 'Window02', 0x10179: 'Window03', 0x1017A: 'Window04' };
const CURSORS = { 5: 'pointer', 1: 'n-resize', 2: 's-resize', '-1': 'none' };

const $ = (id) => document.getElementById(id);
const page = {
  host: null, api: null, bytes: {}, ready: false, errors: [],
  what: null,            // {kind: 'main' | 'module' | 'flight', name}
  windows: [],           // {name, title, x, y, w, h, open, ident}
  replay: { on: false, playing: false, speed: 1, carry: 0, total: 0 },
  stats: { refreshMs: [], drawMs: [], startupMs: 0, frames: 0 },
  held: null, lastEvents: new Map(), sounds: new Map(), audio: null,
};

// ---------------------------------------------------------------- the host

async function fetchBytes(url) {
  if (!page.bytes[url]) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ': ' + r.status);
    page.bytes[url] = new Uint8Array(await r.arrayBuffer());
  }
  return page.bytes[url];
}

// A fresh instance of the host: every module starts from its own load.
async function newHost(modules) {
  const t0 = performance.now();
  const fetched = Promise.all(modules.map((m) => fetchBytes('gauges/' + m + '.so')));
  const host = await createGaugeHost({
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    locateFile: (f) => f,
  });
  host.FS.mkdir('/gauges');
  await fetched;
  page.stats.hostMs = performance.now() - t0;
  for (const m of modules) {
    const bytes = await fetchBytes('gauges/' + m + '.so');
    // Compiled and instantiated here, asynchronously; dlopen then finds it by its path.
    await new Promise((ok, fail) => host.FS.createPreloadedFile('/gauges', m + '.so', bytes, true, false, ok,
      () => fail(new Error('cannot load module ' + m)), true));
  }
  page.stats.modulesMs = performance.now() - t0;
  const f = (name, ret, args) => host.cwrap(name, ret, args);
  page.api = {
    open: f('web_open', 'number', ['string', 'string', 'string']),
    error: f('web_error', 'string', []),
    width: f('web_width', 'number', []), height: f('web_height', 'number', []),
    refresh: f('web_refresh', null, ['number']), refreshNumber: f('web_refresh_number', 'number', []),
    scenarioRefreshes: f('web_scenario_refreshes', 'number', []),
    setReplay: f('web_set_replay', null, ['number']),
    hasFlight: f('web_has_flight', 'number', []), takeReadback: f('web_take_readback', 'string', []),
    draw: f('web_draw', 'number', []),
    dirtyCount: f('web_dirty_count', 'number', []), dirty: f('web_dirty', 'number', []),
    set: f('web_set', null, ['number', 'number']), setU32: f('web_set_u32', null, ['number', 'number']),
    get: f('web_get', 'number', ['number']),
    setPhysical: f('web_set_physical', 'number', ['string', 'number', 'string']),
    getPhysical: f('web_get_physical', 'number', ['string', 'string']),
    unit: f('web_unit', 'string', ['string']), setAmbient: f('web_set_ambient', null, ['number']),
    click: f('web_click', 'number', ['number', 'number']), cursor: f('web_cursor', 'number', ['number', 'number']),
    repeats: f('web_repeats', 'number', ['number', 'number']),
    hideRect: f('web_hide_rect', null, ['number', 'number', 'number', 'number', 'number']),
    takeLog: f('web_take_log', 'string', []), gauges: f('web_gauges_json', 'string', []),
    catalogue: f('web_catalogue_json', 'string', []),
    drawGauge: f('web_draw_gauge', 'number', ['number']),
    gaugeWidth: f('web_gauge_width', 'number', []), gaugeHeight: f('web_gauge_height', 'number', []),
  };
  page.host = host;
  return host;
}

function readHostFile(path) {
  return new TextDecoder().decode(page.host.FS.readFile(path));
}

// The modules a scenario names (its own lines, its includes and their panel files).
function modulesOf(text) {
  const found = new Set();
  for (const m of text.matchAll(/^\s*module\s+(\S+)/gm)) found.add(m[1]);
  for (const m of text.matchAll(/\b([a-z0-9_]+)!/g)) found.add(m[1]);
  if (/main_panel\.layout/.test(text)) found.add('jetpanel');
  return [...found].filter((m) => MODULES.includes(m));
}

// ---------------------------------------------------------------- opening

async function open(what) {
  stop();
  const t0 = performance.now();
  $('status').textContent = 'loading ' + (what.name || 'main panel') + '…';
  let text;
  let modules;
  let name = '/data/scenarios/page.scn';
  if (what.kind === 'main') {
    text = 'include main_panel.layout\ninclude powered.inc\n';
    modules = ['jetpanel'];
  } else if (what.kind === 'module') {
    text = 'module ' + what.name + '\ngauges all 8 8 1400\n';
    modules = [what.name];
  } else if (what.name.endsWith('.csv')) {
    // As gauge_bench --flight replays it: the flight panel, the flight and its defaults.
    await newHost([]);
    name = '/data/scenarios/flight.scn';
    text = 'title Flight replay: ' + what.name + '\ninclude flight_panel.inc\nflight "/data/flights/' + what.name +
      '" defaults "/data/flights/defaults.txt"\n';
    modules = modulesOf(text + readHostFile('/data/scenarios/flight_panel.inc'));
  } else {
    await newHost([]);
    name = '/data/scenarios/' + what.name;
    text = readHostFile(name);
    modules = modulesOf(text);
    if (!modules.length) modules = ['jetpanel'];
  }
  await newHost(modules);
  if (!page.api.open(text, name, '/gauges')) throw new Error(page.api.error());
  page.what = what;
  const canvas = $('panel');
  canvas.width = page.api.width();
  canvas.height = page.api.height();
  canvas.classList.toggle('native', what.kind === 'module');
  page.image = null;
  page.lastEvents.clear();
  setupWindows(what);
  page.replay.on = what.kind === 'flight';
  page.replay.total = page.replay.on ? page.api.scenarioRefreshes() : 0;
  page.api.setReplay(page.replay.on ? 1 : 0);
  $('scrubber').max = Math.max(1, page.replay.total);
  $('scrubber').value = 0;
  $('replay-pos').textContent = '';
  page.readback = { checked: 0, disagreements: 0, lines: [] };
  $('readback').textContent = '';
  readLog();
  draw();
  page.stats.startupMs = performance.now() - t0;
  syncControls();
  start();
  return page.stats.startupMs;
}

// The main panel's windows from the sample panel definition: Window00 is
// shown, the pop-ups are closed until their toggle button opens them.
function setupWindows(what) {
  page.windows = [];
  $('windows').innerHTML = '';
  if (what.kind === 'module') return;
  const layout = readHostFile('/data/scenarios/main_panel.layout');
  const cfg = readHostFile('/data/assets/package/panel.cfg');
  const sections = {};
  let cur = null;
  for (const line of cfg.split('\n')) {
    const s = /^\[(.+)\]/.exec(line);
    if (s) { cur = sections[s[1]] = { lines: [] }; continue; }
    if (cur) cur.lines.push(line.trim());
  }
  const titles = {};
  for (const l of (sections['Window Titles'] || { lines: [] }).lines) {
    const m = /^(Window\d+)=(.*)$/.exec(l);
    if (m) titles[m[1]] = m[2];
  }
  for (const m of layout.matchAll(/^panel_file\s+\S+\s+(Window\d+)\s+(-?\d+)\s+(-?\d+)/gm)) {
    const name = m[1], dx = +m[2], dy = +m[3];
    let x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9, ident = null;
    for (const l of (sections[name] || { lines: [] }).lines) {
      const g = /^gauge\d+=[^,]+,\s*(-?\d+),\s*(-?\d+)(?:,\s*(\d+),\s*(\d+))?/.exec(l);
      if (g) {
        x0 = Math.min(x0, +g[1] + dx); y0 = Math.min(y0, +g[2] + dy);
        x1 = Math.max(x1, +g[1] + dx + (+g[3] || 1)); y1 = Math.max(y1, +g[2] + dy + (+g[4] || 1));
      }
      const id = /^ident=(.*)$/.exec(l);
      if (id) ident = id[1];
    }
    if (x1 < x0) continue;
    page.windows.push({ name, title: titles[name] || name, x: x0, y: y0, w: x1 - x0, h: y1 - y0, ident, open: name === 'Window00' });
  }
  for (const w of page.windows) {
    const label = document.createElement('label');
    label.innerHTML = '<input type="checkbox"> ' + w.title;
    const box = label.firstChild;
    box.checked = w.open;
    box.dataset.window = w.name;
    box.onchange = () => setWindow(w.name, box.checked);
    $('windows').appendChild(label);
    setWindow(w.name, w.open);
  }
}

function setWindow(name, open) {
  const w = page.windows.find((x) => x.name === name);
  if (!w) return;
  w.open = open;
  page.api.hideRect(w.x, w.y, w.w, w.h, open ? 0 : 1);
  const box = document.querySelector('#windows input[data-window="' + name + '"]');
  if (box) box.checked = open;
}

// ---------------------------------------------------------------- the loop

function start() {
  if (page.timer) return;
  page.timer = setInterval(tick, 1000 / RATE);
}
function stop() {
  clearInterval(page.timer);
  page.timer = null;
}

function tick() {
  let n = 1;
  if (page.replay.on) {
    if (!page.replay.playing) n = 0;
    else {
      page.replay.carry += page.replay.speed;
      n = Math.floor(page.replay.carry);
      page.replay.carry -= n;
      n = Math.min(n, page.replay.total - page.api.refreshNumber());
      if (n <= 0 && page.api.refreshNumber() >= page.replay.total) pause();
    }
  }
  if (page.held && page.held.repeat) page.api.click(page.held.x, page.held.y);
  if (n > 0) refresh(n);
  draw();
}

function refresh(n) {
  const t = performance.now();
  page.api.refresh(n);
  const ms = (performance.now() - t) / n;
  push(page.stats.refreshMs, ms);
  readLog();
  if (page.replay.on) showReplayPosition();
  if (page.replay.on && page.api.hasFlight()) showReadback();
}

// The read-back of a replayed flight: the running count and each disagreement
// (the first few hundred).
function showReadback() {
  const rb = JSON.parse(page.api.takeReadback());
  page.readback.checked = rb.checked;
  page.readback.disagreements = rb.disagreements;
  const num = (v) => (v === null ? '—' : String(v));
  for (const d of rb.new)
    if (page.readback.lines.length < 300)
      page.readback.lines.push('refresh ' + d.refresh + ': ' + d.instrument + ' shows ' + num(d.shown) + ', truth ' +
        num(d.truth) + ', tolerance ' + num(d.tolerance));
  $('readback').textContent = 'readouts checked: ' + rb.checked + ', disagreements: ' + rb.disagreements +
    (page.readback.lines.length ? '\n' + page.readback.lines.join('\n') : '');
}

function push(list, v) {
  list.push(v);
  if (list.length > 200) list.shift();
}

function draw() {
  const t = performance.now();
  const w = page.api.width(), h = page.api.height();
  const ptr = page.api.draw();
  // The picture is read in place from the module's memory; only what changed is put on the canvas.
  const img = new ImageData(new Uint8ClampedArray(page.host.HEAPU8.buffer, ptr, w * h * 4), w, h);
  const n = page.api.dirtyCount(), rects = page.api.dirty() >> 2;
  const ctx = $('panel').getContext('2d');
  for (let i = 0; i < n; ++i) {
    const [x, y, rw, rh] = page.host.HEAP32.subarray(rects + i * 4, rects + i * 4 + 4);
    ctx.putImageData(img, 0, 0, x, y, rw, rh);
  }
  push(page.stats.drawMs, performance.now() - t);
  page.stats.frames++;
  if (page.stats.frames % RATE === 0) {
    const avg = (l) => (l.reduce((a, b) => a + b, 0) / Math.max(1, l.length)).toFixed(2);
    $('status').textContent = 'refresh ' + page.api.refreshNumber() + ' · ' + avg(page.stats.refreshMs) +
      ' ms per refresh · ' + avg(page.stats.drawMs) + ' ms per draw · start-up ' + page.stats.startupMs.toFixed(0) + ' ms';
  }
}

// ---------------------------------------------------------------- the log

function readLog() {
  const text = page.api.takeLog();
  if (!text) return;
  const box = $('log');
  const showRepeats = $('log-repeats').checked;
  const frag = document.createDocumentFragment();
  for (const line of text.split('\n')) {
    if (!line) continue;
    const e = JSON.parse(line);
    let cls, msg;
    if (e.key !== undefined) {
      // An event the gauges send on every refresh is shown when it starts.
      const sig = e.name + ' ' + e.value;
      const last = page.lastEvents.get(sig);
      page.lastEvents.set(sig, e.refresh);
      if (WINDOW_KEYS[+e.key]) {
        const w = page.windows.find((x) => x.name === WINDOW_KEYS[+e.key]);
        if (w) setWindow(w.name, !w.open);
      }
      if (!showRepeats && last !== undefined && last >= e.refresh - 1) continue;
      cls = 'key';
      msg = 'key ' + e.key + ' ' + e.name + ' value ' + e.value + (e.mouse ? ' (mouse rectangle)' : '') + ' — ' + e.answer;
    } else if (e.sound !== undefined) {
      cls = 'sound';
      msg = 'sound ' + (e.sound === 'start' ? 'started ' : 'stopped ') + e.file;
      playSound(e);
    } else if (e.named !== undefined) {
      cls = 'named';
      msg = 'named ' + e.named + ' = ' + e.value;
    } else if (e.window !== undefined) {
      cls = 'window';
      msg = 'panel window ' + e.window + ' toggled';
      const w = page.windows.find((x) => x.ident === String(e.window));
      if (w) setWindow(w.name, !w.open);
    } else if (e.note !== undefined) {
      cls = 'note';
      msg = 'note: ' + e.note;
    } else continue;
    const div = document.createElement('div');
    div.className = cls;
    div.textContent = String(e.refresh).padStart(6) + '  ' + msg;
    frag.appendChild(div);
  }
  box.appendChild(frag);
  while (box.childNodes.length > 2000) box.removeChild(box.firstChild);
  box.scrollTop = box.scrollHeight;
}

// ---------------------------------------------------------------- sound

// The library's files under sound/ ("Sound\Jetpanel_ding.wav"). The three
// settings calls are read as pan (setting a, hundredths of a decibel
// towards one side as 10000) and volume (setting c, hundredths of a
// decibel); no slot asks for a loop, so every sound plays once per play.
async function playSound(e) {
  if (!page.audio) return;
  const file = e.file.replace(/^.*[\\/]/, '');
  if (e.sound === 'stop') {
    const s = page.sounds.get(e.handle);
    if (s) { try { s.stop(); } catch (x) { /* already ended */ } page.sounds.delete(e.handle); }
    return;
  }
  try {
    const bytes = await fetchBytes('sound/' + file);
    const buffer = await page.audio.decodeAudioData(bytes.slice().buffer);
    const src = page.audio.createBufferSource();
    src.buffer = buffer;
    const gain = page.audio.createGain();
    gain.gain.value = Math.pow(10, (e.settings[2] || 0) / 2000);
    const pan = page.audio.createStereoPanner();
    pan.pan.value = Math.max(-1, Math.min(1, (e.settings[0] || 0) / 10000));
    src.connect(gain).connect(pan).connect(page.audio.destination);
    const old = page.sounds.get(e.handle);
    if (old) { try { old.stop(); } catch (x) { /* ended */ } }
    page.sounds.set(e.handle, src);
    src.start();
    page.stats.soundsPlayed = (page.stats.soundsPlayed || 0) + 1;
  } catch (x) {
    console.warn('sound ' + file + ': ' + x);
  }
}

// ---------------------------------------------------------------- mouse

function panelPoint(ev) {
  const c = $('panel');
  const r = c.getBoundingClientRect();
  return { x: Math.floor((ev.clientX - r.left) * c.width / r.width), y: Math.floor((ev.clientY - r.top) * c.height / r.height) };
}

function setupMouse() {
  const c = $('panel');
  c.addEventListener('mousedown', (ev) => {
    const p = panelPoint(ev);
    page.api.click(p.x, p.y);
    readLog();
    page.held = { x: p.x, y: p.y, repeat: page.api.repeats(p.x, p.y) === 1 };
    ev.preventDefault();
  });
  c.addEventListener('mousemove', (ev) => {
    const p = panelPoint(ev);
    const cur = page.api.cursor(p.x, p.y);
    c.style.cursor = cur === -2 ? 'default' : (CURSORS[cur] || 'pointer');
    // A drag goes on clicking where it is held.
    if (page.held) { page.held.x = p.x; page.held.y = p.y; page.held.repeat = page.api.repeats(p.x, p.y) === 1; }
  });
  window.addEventListener('mouseup', () => { page.held = null; });
}

// ---------------------------------------------------------------- controls

// Every variable in physical units, converted by the host through its catalogue.
function setControl(c, value) {
  if (c.ambient) { page.api.setAmbient(value); return; }
  const v = c.kind === 'switch' ? (value ? 1 : 0) : value;
  for (const name of c.vars) page.api.setPhysical(name, v, c.unit || '');
  if (c.signal) page.api.setPhysical(c.signal, v > 0 ? 1 : 0, '');
}

// How a catalogue unit reads beside a control (none for a switch's, a code's or a raw value's).
const UNIT_SHOWN = { deg: '°', C: '°C', mach: 'M', detent: '°', raw: '', marker: '', code: '', bool: '', fraction: '' };

// Each control's label with its unit, once the host can name the catalogue's units.
function labelControls() {
  for (const g of CONTROL_GROUPS)
    for (const c of g.controls) {
      if (c.ambient) continue;
      for (const name of [...c.vars, ...(c.signal ? [c.signal] : [])])
        if (!page.api.unit(name)) console.error('controls: no variable ' + name + ' in the catalogue');
      const unit = c.unit || page.api.unit(c.vars[0]);
      const shown = unit in UNIT_SHOWN ? UNIT_SHOWN[unit] : unit;
      c.name.textContent = c.label + (shown ? ' (' + shown + ')' : '');
    }
  page.labelled = true;
}

function buildControls() {
  const box = $('controls');
  for (const g of CONTROL_GROUPS) {
    const fs = document.createElement('fieldset');
    fs.innerHTML = '<legend>' + g.group + '</legend>';
    for (const c of g.controls) {
      const row = document.createElement('div');
      row.className = 'row';
      const name = document.createElement('label');
      name.textContent = c.label;
      c.name = name;
      row.appendChild(name);
      let input;
      const out = document.createElement('output');
      if (c.kind === 'switch') {
        input = document.createElement('input');
        input.type = 'checkbox';
        input.onchange = () => setControl(c, input.checked);
      } else if (c.kind === 'text') {
        input = document.createElement('input');
        input.type = 'text';
        input.onchange = () => {
          const t = input.value.trim();
          if (!c.pattern.test(t)) { out.textContent = 'bad'; return; }
          out.textContent = '';
          setControl(c, Number(t));
        };
      } else {
        input = document.createElement('input');
        input.type = 'range';
        input.min = c.min; input.max = c.max; input.step = c.step;
        input.oninput = () => { out.textContent = input.value; setControl(c, +input.value); };
      }
      if (c.id) input.id = 'control-' + c.id;
      c.input = input;
      c.output = out;
      row.appendChild(input);
      row.appendChild(out);
      fs.appendChild(row);
    }
    box.appendChild(fs);
  }
}

// The controls show what the simulator holds now (after opening or a replay).
function syncControls() {
  if (!page.labelled) labelControls();
  for (const g of CONTROL_GROUPS)
    for (const c of g.controls) {
      if (!c.input || c.ambient) continue;
      const held = page.api.getPhysical(c.vars[0], c.unit || '');
      const v = Number.isNaN(held) ? 0 : held;
      if (c.kind === 'switch') c.input.checked = v !== 0;
      else if (c.kind === 'text') {
        c.input.value = c.width ? String(Math.round(v)).padStart(c.width, '0') : v.toFixed(c.decimals || 0);
      } else {
        c.input.value = v;
        c.output.textContent = (+c.input.value).toString();
      }
    }
}

// ---------------------------------------------------------------- replay

function play() {
  if (!page.replay.on) return;
  if (page.api.refreshNumber() >= page.replay.total) return;
  page.replay.playing = true;
  $('play').textContent = 'Pause';
}
function pause() {
  page.replay.playing = false;
  $('play').textContent = 'Play';
  syncControls();
}
function showReplayPosition() {
  const r = page.api.refreshNumber();
  $('scrubber').value = r;
  $('replay-pos').textContent = 'refresh ' + r + ' / ' + page.replay.total + ' · ' + (r / RATE).toFixed(1) + ' s';
}
// To a refresh of the replay: forwards by flying on, backwards by flying again from the start.
async function seek(target) {
  const wasPlaying = page.replay.playing;
  if (target < page.api.refreshNumber()) await open(page.what);
  const n = target - page.api.refreshNumber();
  if (n > 0) refresh(n);
  draw();
  showReplayPosition();
  if (wasPlaying) play(); else syncControls();
}

// ---------------------------------------------------------------- catalogue

async function showCatalogue() {
  stop();
  $('fly').hidden = true;
  const box = $('catalogue');
  box.hidden = false;
  if (box.dataset.done) return;
  box.innerHTML = '<p>Every gauge of every module, from the modules\' own records: its picture as the host draws it ' +
    'on a powered panel, the line that names it in a panel definition, its size, the simulator variables it looks up, ' +
    'the key events its mouse rectangles name or it sends, and its click areas (green: a mouse function, yellow: a key event).</p>';
  for (const m of MODULES) {
    await newHost([m]);
    if (!page.api.open('module ' + m + '\ngauges all 8 8 1400\n' + (m === 'jetpanel' ? 'include powered.inc\n' : ''),
      '/data/scenarios/catalogue.scn', '/gauges')) throw new Error(page.api.error());
    page.api.refresh(2);
    const entries = JSON.parse(page.api.catalogue());
    const h2 = document.createElement('h2');
    h2.textContent = m + ' (' + entries.length + (entries.length === 1 ? ' gauge)' : ' gauges)');
    box.appendChild(h2);
    entries.forEach((e, i) => box.appendChild(gaugeCard(e, i)));
  }
  box.dataset.done = '1';
  page.what = null;
}

function gaugeCard(e, index) {
  const card = document.createElement('div');
  card.className = 'gauge-card';
  card.dataset.gauge = e.module + '!' + e.gauge;
  const ptr = page.api.drawGauge(index);
  const w = page.api.gaugeWidth(), h = page.api.gaugeHeight();
  const pic = document.createElement('div');
  pic.className = 'pic';
  const c = document.createElement('canvas');
  c.width = w; c.height = h;
  if (w && h) {
    const img = new ImageData(w, h);
    img.data.set(page.host.HEAPU8.subarray(ptr, ptr + w * h * 4));
    c.getContext('2d').putImageData(img, 0, 0);
  }
  pic.appendChild(c);
  const scale = w > 820 ? 820 / w : 1;
  for (const r of e.rects) {
    const d = document.createElement('div');
    d.className = 'rect' + (r.key ? ' key' : '');
    d.style.left = r.x * scale + 'px'; d.style.top = r.y * scale + 'px';
    d.style.width = r.w * scale + 'px'; d.style.height = r.h * scale + 'px';
    d.title = (r.key ? 'key event ' + r.key : 'mouse function') + ', cursor ' + r.cursor + ', flags ' + r.flags;
    pic.appendChild(d);
  }
  card.appendChild(pic);
  const line = document.createElement('code');
  line.textContent = 'gaugeNN=' + e.module + '!' + e.gauge + ', 0, 0, ' + e.w + ', ' + e.h;
  card.appendChild(line);
  const info = document.createElement('div');
  info.className = 'list';
  info.textContent = 'header ' + e.version + ' · ' + e.w + ' × ' + e.h + ' · ' + e.elements + ' elements · ' +
    e.rects.length + ' click areas\nreads: ' + (e.vars.map((v) => v.name + ' (' + v.id + ')').join(', ') || 'nothing') +
    '\nkey events: ' + (e.keys.map((k) => k.name + ' (' + k.id + ')').join(', ') || 'none');
  info.style.whiteSpace = 'pre-wrap';
  card.appendChild(info);
  return card;
}

function showFly() {
  $('catalogue').hidden = true;
  $('fly').hidden = false;
}

// ---------------------------------------------------------------- start

async function main() {
  window.addEventListener('error', (e) => page.errors.push(String(e.message)));
  const sel = $('module');
  sel.innerHTML = '<option value="">Main panel</option>' + MODULES.slice(1).map((m) => '<option>' + m + '</option>').join('');
  sel.onchange = () => { showFly(); open(sel.value ? { kind: 'module', name: sel.value } : { kind: 'main' }); };
  const fl = $('flight');
  fl.innerHTML = '<option value="">(live)</option>' + FLIGHTS.map(([f, t]) => '<option value="' + f + '">' + t + '</option>').join('');
  fl.onchange = () => { showFly(); open(fl.value ? { kind: 'flight', name: fl.value } : { kind: 'main' }); };
  $('play').onclick = () => (page.replay.playing ? pause() : play());
  $('speed').onchange = () => { page.replay.speed = +$('speed').value; };
  $('scrubber').onchange = () => seek(+$('scrubber').value);
  $('log-clear').onclick = () => { $('log').innerHTML = ''; };
  $('view-catalogue').onclick = () => { $('view-catalogue').classList.add('on'); $('view-panel').classList.remove('on'); showCatalogue(); };
  $('view-panel').onclick = async () => {
    $('view-panel').classList.add('on'); $('view-catalogue').classList.remove('on');
    showFly();
    if (!page.what) await open({ kind: 'main' }); else start();
  };
  $('sound').onchange = () => {
    if ($('sound').checked && !page.audio) page.audio = new AudioContext();
    if (!$('sound').checked && page.audio) { page.audio.close(); page.audio = null; page.sounds.clear(); }
  };
  buildControls();
  setupMouse();
  await open({ kind: 'main' });
  page.ready = true;
}

// The page's interface for scripts and tests.
window.gaugePage = {
  page,
  open, refresh, draw, play, pause, seek, setWindow, showCatalogue,
  get: (id) => page.api.get(id),
  set: (id, v) => page.api.set(id, v),
  click: (x, y) => { const r = page.api.click(x, y); readLog(); return r; },
  gauges: () => JSON.parse(page.api.gauges()),
  refreshNumber: () => page.api.refreshNumber(),
  stop, start,
  // The panel's pixels now, RGB, for comparing with a bench frame.
  pixels: () => {
    const w = page.api.width(), h = page.api.height();
    const ptr = page.api.draw();
    const rgba = page.host.HEAPU8.subarray(ptr, ptr + w * h * 4);
    const rgb = new Uint8Array(w * h * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) { rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2]; }
    return { w, h, rgb };
  },
};

main().catch((e) => { page.errors.push(String(e)); $('status').textContent = 'error: ' + e; console.error(e); });
