// What the web page's behaviour tests share: a named list of checks run in
// order against one site, each failure told in one line, and the helpers that
// open the page and compare it with the native still tool's pictures.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { decodePng, encodePng, compareImages, sleep, startServer, Browser } = require('./browser');

class Checks {
  constructor() {
    this.list = [];
  }

  add(name, run) {
    this.list.push({ name, run });
  }

  // Runs every check (or those whose names contain `only`), printing one line each and the
  // count at the end; resolves to the number that failed.
  async run(context, only = null) {
    let passed = 0, failed = 0;
    for (const { name, run } of this.list) {
      if (only && !name.includes(only)) continue;
      const started = Date.now();
      try {
        const note = await run(context);
        ++passed;
        console.log(`ok   ${name}${note ? ': ' + note : ''} (${Date.now() - started} ms)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL ${name}: ${e.message}`);
        if (process.env.VELARIDOMO_WEB_TEST_TRACE) console.log(e.stack);
      }
    }
    console.log(`${passed} passed, ${failed} failed`);
    return failed;
  }

  // The whole script: serves the site, runs the checks (VELARIDOMO_WEB_ONLY picks some) in one
  // browser, and ends the process with status 1 when any failed or something threw.
  runAgainstSite(site) {
    const main = async () => {
      const server = await startServer(path.resolve(site));
      const browser = await Browser.launch();
      let failed;
      try {
        failed = await this.run({ browser, url: server.url }, process.env.VELARIDOMO_WEB_ONLY || null);
      } finally {
        await browser.close();
        server.close();
      }
      process.exit(failed ? 1 : 0);
    };
    main().catch((e) => {
      console.error(e.stack || String(e));
      process.exit(1);
    });
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The still tool's picture at 800 x 600 with the given options, decoded.
function nativeStill(still, scene, options = []) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velaridomo-still-')), 'still.png');
  try {
    execFileSync(still, ['--size', '800x600', '--time', '0', ...options, scene, file]);
    return decodePng(fs.readFileSync(file));
  } finally {
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
}

// Where the page puts its row of language codes in a window of CSS pixels, as the program lays
// it out (the overlay space at least 800 x 600 units, the row at the top right, enlarged up to
// 2.5 times where a unit is less than a CSS pixel): its panel as [x0, y0, x1, y1] and each code's centre as
// [x, y], in CSS pixels from the top-left, and a code's radius.
const rowCodes = ['it', 'en', 'de', 'fr', 'es'];
function languageRow(width = 800, height = 600) {
  const unit = Math.min(width / 800, height / 600);  // CSS pixels per unit
  const scale = unit < 1 ? Math.min(1 / unit, 2.5) : 1;
  const px = (units) => units * scale * unit;
  const right = width - px(10), top = px(10);
  const panel = [right - px(4 * 2 + 10 * 2 + 4 * 26), top, right, top + px(4 * 2 + 10 * 2)];
  const centres = rowCodes.map((code, k) => [panel[0] + px(4 + 10 + 26 * k), top + px(4 + 10)]);
  return { panel, centres, radius: px(10), codes: rowCodes };
}

// The row's panel at 800 x 600, a pixel wider each way: a still has no row.
const rowBox = (() => {
  const [x0, y0, x1, y1] = languageRow().panel;
  return [Math.floor(x0) - 1, Math.floor(y0) - 1, Math.ceil(x1) + 1, Math.ceil(y1) + 1];
})();

// Share of the pixels off by more than 8 levels, outside the language row (800 x 600 pages
// against stills).
function offShare(a, b, skip = [rowBox]) {
  const r = compareImages(a, b, 8, skip);
  return r.over / r.total;
}

// Pixels that changed at all between two pictures of the same size, outside a box (x0, y0,
// x1, y1 in pixels from the top-left; null for none).
function changedOutside(a, b, box = null) {
  let n = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (box && x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) continue;
      const i = (y * a.width + x) * 3;
      if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++n;
    }
  }
  return n;
}

function pixel(image, x, y) {
  const i = (y * image.width + x) * 3;
  return [image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]];
}

// Saves what a check saw, for a failure's reader.
function keep(outDir, name, image) {
  if (!outDir) return;
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, name + '.png'), encodePng(image));
}

// Opens the page on a scene (a query such as '?time=0' before the fragment) and waits until
// the program has shown it and drawn it.
async function openScene(browser, url, query, scene, options = {}) {
  const page = await browser.newPage();
  await page.open(`${url}${query}${scene === null ? '' : '#' + scene}`, options);
  await page.waitFor("document.title.includes(' \u00b7 ')");
  await page.frames(3);
  return page;
}

async function hashOf(page) {
  return decodeURIComponent((await page.evaluate('location.hash')).slice(1));
}

async function waitForHash(page, scene, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const hash = await hashOf(page);
    if (hash === scene) return;
    if (Date.now() > deadline) throw new Error(`the fragment names ${hash}, not ${scene}`);
    await sleep(30);
  }
}

module.exports = { Checks, expect, nativeStill, offShare, changedOutside, pixel, keep, openScene, hashOf, waitForHash,
  languageRow, rowBox };
