// Headless Chromium for the page's tests and measurements, driven over the
// DevTools protocol through a pipe (--remote-debugging-pipe: the browser
// reads commands on its fd 3 and writes replies and events on its fd 4, one
// JSON message each, ended by a NUL byte). Only node's own modules: nothing
// to download, no registry to reach, no browser fetched.
//
//   const { launch } = require('./browser');
//   const browser = await launch();            // CHROMIUM or /usr/bin/chromium
//   const page = await browser.newPage({ width: 1600, height: 1000 });
//   await page.goto(url);
//   await page.waitForFunction('window.ready', { timeout: 60000 });
//   const v = await page.evaluate((a, b) => a + b, 1, 2);
//   page.on('console' | 'pageerror' | 'requestfailed' | 'response', handler);
//   await page.click('#button');                 // a real mouse click: a user's gesture
//   await browser.close();
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ARGS = ['--headless=new', '--remote-debugging-pipe', '--no-sandbox', '--disable-gpu', '--disable-quic',
  '--no-first-run', '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-extensions', '--mute-audio', '--hide-scrollbars', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', 'about:blank'];

class Connection {
  constructor(toBrowser, fromBrowser) {
    this.out = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();  // sessionId + ' ' + method -> [handler]
    this.closed = null;
    let parts = [];
    fromBrowser.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; start = end + 1, end = chunk.indexOf(0, start)) {
        parts.push(chunk.subarray(start, end));
        const text = Buffer.concat(parts).toString('utf8');
        parts = [];
        this.dispatch(JSON.parse(text));
      }
      if (start < chunk.length) parts.push(chunk.subarray(start));
    });
    fromBrowser.on('close', () => this.fail(new Error('the browser closed its DevTools pipe')));
    toBrowser.on('error', (e) => this.fail(e));
  }

  dispatch(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      if (msg.error) p.reject(new Error(p.method + ': ' + msg.error.message + (msg.error.data ? ' (' + msg.error.data + ')' : '')));
      else p.resolve(msg.result);
      return;
    }
    for (const h of this.listeners.get((msg.sessionId || '') + ' ' + msg.method) || []) h(msg.params);
  }

  fail(e) {
    if (this.closed) return;
    this.closed = e;
    for (const p of this.pending.values()) p.reject(e);
    this.pending.clear();
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(this.closed);
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.out.write(JSON.stringify(msg) + '\0');
    });
  }

  on(sessionId, method, handler) {
    const key = (sessionId || '') + ' ' + method;
    if (!this.listeners.has(key)) this.listeners.set(key, []);
    this.listeners.get(key).push(handler);
  }

  once(sessionId, method) {
    return new Promise((resolve) => {
      const key = (sessionId || '') + ' ' + method;
      const h = (params) => {
        this.listeners.set(key, this.listeners.get(key).filter((x) => x !== h));
        resolve(params);
      };
      this.on(sessionId, method, h);
    });
  }
}

// A function and its arguments as an expression the page evaluates.
function expression(fn, args) {
  if (typeof fn === 'string') return fn;
  return '(' + fn.toString() + ')(' + args.map((a) => (a === undefined ? 'undefined' : JSON.stringify(a))).join(',') + ')';
}

function remoteText(obj) {
  if (!obj) return '';
  if (obj.value !== undefined) return String(obj.value);
  return obj.description || obj.unserializableValue || obj.type;
}

class Page {
  constructor(conn, sessionId) {
    this.conn = conn;
    this.session = sessionId;
    this.handlers = { console: [], pageerror: [], requestfailed: [], response: [] };
    const urls = new Map();
    const emit = (kind, v) => { for (const h of this.handlers[kind]) h(v); };
    conn.on(sessionId, 'Runtime.consoleAPICalled', (p) =>
      emit('console', { type: () => p.type, text: () => p.args.map(remoteText).join(' ') }));
    // What the browser itself logs (a resource it failed to load, say) counts as the console too.
    conn.on(sessionId, 'Log.entryAdded', (p) =>
      emit('console', { type: () => (p.entry.level === 'warning' ? 'warn' : p.entry.level), text: () => p.entry.text }));
    conn.on(sessionId, 'Runtime.exceptionThrown', (p) => {
      const d = p.exceptionDetails;
      emit('pageerror', { message: d.exception ? remoteText(d.exception) : d.text });
    });
    conn.on(sessionId, 'Network.requestWillBeSent', (p) => urls.set(p.requestId, p.request.url));
    conn.on(sessionId, 'Network.loadingFailed', (p) =>
      emit('requestfailed', { url: () => urls.get(p.requestId) || '?', failure: () => p.errorText }));
    conn.on(sessionId, 'Network.responseReceived', (p) =>
      emit('response', { status: () => p.response.status, url: () => p.response.url }));
  }

  send(method, params) { return this.conn.send(method, params, this.session); }

  on(kind, handler) { this.handlers[kind].push(handler); }

  async goto(url, { timeout = 60000 } = {}) {
    const loaded = this.conn.once(this.session, 'Page.loadEventFired');
    const r = await this.send('Page.navigate', { url });
    if (r.errorText) throw new Error('navigating to ' + url + ': ' + r.errorText);
    await withTimeout(loaded, timeout, 'the load of ' + url);
  }

  // fn(...args) in the page (a string is evaluated as it stands); a promise
  // is awaited; the value comes back as JSON gives it.
  async evaluate(fn, ...args) {
    const r = await this.send('Runtime.evaluate', {
      expression: expression(fn, args), awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error('in the page: ' + (d.exception ? remoteText(d.exception) : d.text));
    }
    return r.result.value;
  }

  async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > until) throw new Error('waited ' + timeout + ' ms for ' + expression(fn, args).slice(0, 160));
      await new Promise((r) => setTimeout(r, polling));
    }
  }

  // A left click in the middle of the element, as a mouse gives it.
  async click(selector) {
    const box = await this.evaluate((s) => {
      const e = document.querySelector(s);
      if (!e) return null;
      e.scrollIntoView({ block: 'center', inline: 'center' });
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    if (!box) throw new Error('no element ' + selector);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box.x, y: box.y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: box.x, y: box.y, button: 'left', clickCount: 1 });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: box.x, y: box.y, button: 'left', clickCount: 1 });
  }
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error('timed out after ' + ms + ' ms: ' + what)), ms);
  })]).finally(() => clearTimeout(timer));
}

class Browser {
  constructor(child, conn, profile) {
    this.child = child;
    this.conn = conn;
    this.profile = profile;
    this.exited = new Promise((r) => child.once('exit', r));
  }

  async newPage({ width = 1280, height = 800 } = {}) {
    const { targetId } = await this.conn.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.conn.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this.conn, sessionId);
    await Promise.all([page.send('Page.enable'), page.send('Runtime.enable'), page.send('Network.enable'),
      page.send('Log.enable')]);
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  async close() {
    try {
      await withTimeout(this.conn.send('Browser.close'), 10000, 'Browser.close');
    } catch (e) {
      // Closing drops the pipe before the reply can come.
    }
    const killed = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(killed);
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Starts the browser with a fresh profile of its own.
async function launch({ executable = process.env.CHROMIUM || '/usr/bin/chromium', args = [] } = {}) {
  if (!fs.existsSync(executable)) throw new Error('no browser at ' + executable + ' (scripts/install_prereqs.sh installs chromium)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gauge-web-chromium-'));
  const child = spawn(executable, ['--user-data-dir=' + profile, ...args, ...ARGS],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  const conn = new Connection(child.stdio[3], child.stdio[4]);
  const died = new Promise((_, reject) => child.once('exit', (code, signal) =>
    reject(new Error('the browser ended (' + (signal || code) + ') before it answered:\n' + stderr))));
  died.catch(() => {});
  await withTimeout(Promise.race([conn.send('Browser.getVersion'), died]), 60000, 'the browser\'s start');
  return new Browser(child, conn, profile);
}

module.exports = { launch };
