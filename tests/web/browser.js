// Headless Chromium driven through the DevTools protocol over a pipe, and a
// loopback HTTP server for the site: what the web page's tests and benchmark
// share. Real input events (Input.dispatchMouseEvent, Input.dispatchTouchEvent)
// and screenshots; no test hooks in the page beyond its ?time= clock.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/png',
};

// Serves root on 127.0.0.1 at a free port. Requests whose path matches `refuse` get a 404,
// as a server missing a file would answer.
function startServer(root, { refuse = null } = {}) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || (refuse && refuse.test(name)) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': mimeTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// One Chromium; pages are targets attached in flat mode, one session each. Its preferred
// language is Italian, as an Italian visitor's browser, unless `language` names others (an
// Accept-Language list): the page starts in the browser's language when its address names none.
class Browser {
  static async launch({ extraFlags = [], language = 'it-IT,it' } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velaridomo-chromium-'));
    const flags = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-default-apps', '--mute-audio', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      `--accept-lang=${language}`, ...extraFlags,
    ];
    // Chromium's sandbox refuses to start as root; elsewhere it stays on.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || 'chromium', [...flags, 'about:blank'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
    const browser = new Browser(child, profile, () => log);
    await browser.send('Target.setDiscoverTargets', { discover: false });
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.closed = false;
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    child.on('exit', () => {
      this.closed = true;
      for (const { reject } of this.pending.values()) reject(new Error('chromium ended: ' + this.log()));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error('chromium has ended: ' + this.log()));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.init();
    return page;
  }

  async close() {
    if (!this.closed) {
      const ended = new Promise((resolve) => this.child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await ended;
      clearTimeout(timer);
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.consoleLines = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.consoleLines.push(message.params.args.map((a) => a.value).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.consoleLines.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception &&
          message.params.exceptionDetails.exception.description));
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // In front and focused as a visitor's tab: a tab behind others gets no animation frames.
  async init() {
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Page.bringToFront');
    await this.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  }

  // The page at the given CSS size and device pixel ratio; `before` runs in the page before
  // any of its own scripts (the benchmark's frame timer); `languages`, an Accept-Language list,
  // is this tab's preferred languages in place of the browser's.
  async open(url, { width = 800, height = 600, ratio = 1, mobile = false, before = null, languages = null } = {}) {
    if (languages) {
      const { userAgent } = await this.browser.send('Browser.getVersion');
      await this.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: languages });
    }
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
    if (mobile) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (before) await this.send('Page.addScriptToEvaluateOnNewDocument', { source: before });
    await this.send('Page.navigate', { url });
  }

  async resize(width, height, ratio = 1, mobile = false) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }

  async waitFor(expression, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch (e) {
        value = undefined;
      }
      if (value) return value;
      if (Date.now() > deadline) {
        throw new Error(`timed out waiting for ${expression}; console: ${this.consoleLines.join(' | ')}`);
      }
      await sleep(50);
    }
  }

  // Resolves once the page has drawn `count` more frames (two requestAnimationFrame callbacks
  // of its own after the program's).
  async frames(count = 2) {
    await this.evaluate(`new Promise((resolve) => { let n = ${count};
      const step = () => (--n <= 0 ? resolve(true) : requestAnimationFrame(step)); requestAnimationFrame(step); })`);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return decodePng(Buffer.from(data, 'base64'));
  }

  // A mouse event in CSS pixels; buttons is the held-buttons mask (1 while the left is down).
  mouse(type, x, y, { button = 'left', buttons = 0 } = {}) {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: type === 'mouseMoved' && !buttons ? 'none' : button,
      buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  }

  async click(x, y) {
    await this.mouse('mouseMoved', x, y);
    await this.mouse('mousePressed', x, y, { buttons: 1 });
    await this.mouse('mouseReleased', x, y);
  }

  async mouseDrag(from, to, { steps = 10, stepMs = 16 } = {}) {
    await this.mouse('mouseMoved', from[0], from[1]);
    await this.mouse('mousePressed', from[0], from[1], { buttons: 1 });
    for (let i = 1; i <= steps; ++i) {
      const x = from[0] + (to[0] - from[0]) * i / steps, y = from[1] + (to[1] - from[1]) * i / steps;
      await this.mouse('mouseMoved', x, y, { buttons: 1 });
      await sleep(stepMs);
    }
    await this.mouse('mouseReleased', to[0], to[1]);
  }

  // A touch event, at `at` (ms since the epoch) when given: the time the finger did it, which
  // the browser gives the page's event however late the event reaches it.
  touch(type, points, at = undefined) {
    const params = { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) };
    if (at !== undefined) params.timestamp = at / 1000;
    return this.send('Input.dispatchTouchEvent', params);
  }

  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(30);
    await this.touch('touchEnd', []);
  }

  // A finger moving steadily, a step every stepMs, then lifting: each event carries the time
  // the finger was there, so a loaded machine that delivers them late still shows the page
  // the finger's own pace.
  async touchDrag(from, to, { steps = 10, stepMs = 16 } = {}) {
    const start = Date.now();
    const due = async (i) => {
      const at = start + i * stepMs;
      if (Date.now() < at) await sleep(at - Date.now());
      return at;
    };
    await this.touch('touchStart', [from], start);
    for (let i = 1; i <= steps; ++i) {
      const point = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps];
      await this.touch('touchMove', [point], await due(i));
    }
    await this.touch('touchEnd', [], await due(steps + 1));
  }

  // A key as a keyboard sends it: down and up, with the character for printable keys.
  async key(key, { code = key, keyCode = 0, text = undefined } = {}) {
    await this.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code,
      windowsVirtualKeyCode: keyCode, text });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  }
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// PNG of 8-bit greyscale, RGB or RGBA, not interlaced (what Chromium and the still tool
// write), as { width, height, rgb } with three bytes a pixel.
function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, depth = 0, colour = 0, interlace = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      colour = data[9];
      interlace = data[12];
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !channels || interlace) throw new Error(`PNG kind not read here (depth ${depth}, colour ${colour})`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    for (let k = 0; k < 3; ++k) rgb[i * 3 + k] = pixels[i * channels + (channels === 1 ? 0 : k)];
  }
  return { width, height, rgb };
}

// Pixels whose largest channel difference exceeds `levels`, and the largest difference;
// pixels in the box `skip` (x0, y0, x1, y1 from the top-left, inclusive), or in any of a list
// of such boxes, are not counted, nor in the total.
function compareImages(a, b, levels = 8, skip = null) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const boxes = !skip ? [] : Array.isArray(skip[0]) ? skip : [skip];
  let over = 0, differing = 0, largest = 0, skipped = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    if (boxes.length) {
      const x = i % a.width, y = (i - x) / a.width;
      if (boxes.some((box) => x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3])) {
        ++skipped;
        continue;
      }
    }
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]));
    if (d > 0) ++differing;
    if (d > levels) ++over;
    if (d > largest) largest = d;
  }
  return { over, differing, largest, total: a.width * a.height - skipped };
}

// A PNG of three bytes a pixel (for looking at what a test saw).
function encodePng({ width, height, rgb }) {
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'ascii');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

function crc32(data) {
  let c = ~0;
  for (const byte of data) {
    c ^= byte;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

module.exports = { startServer, Browser, Page, sleep, decodePng, encodePng, compareImages };
