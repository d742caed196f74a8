// The page around the program: a sentence instead of a blank canvas without
// WebGL or when the program fails to load; no frames while nothing moves; the
// canvas in device pixels; an upright phone keeping every control and the model
// on screen; the page's weight; the gallery's links.
//   node page_shell.js SITE STILL [OUT_DIR]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { startServer, Browser, sleep } = require('./browser');
const { Checks, expect, keep, openScene, waitForHash } = require('./checks');

const [site, still, outDir] = process.argv.slice(2);
const checks = new Checks();
const background = [9, 48, 75];

// The page's own sentences in a language, as the build wrote them into the page.
function pageText(key, language) {
  const rows = fs.readFileSync(path.join(__dirname, '../../texts/web-page.tsv'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
  const row = rows.find((r) => r[0] === key);
  return row[rows[0].indexOf(language)];
}

async function sentence(page) {
  await page.waitFor("!document.getElementById('message').hidden", 20000);
  return page.evaluate("[document.getElementById('message').textContent, document.getElementById('canvas').hidden]");
}

checks.add('without WebGL the page says so instead of showing a blank canvas', async ({ url }) => {
  const browser = await Browser.launch({ extraFlags: ['--disable-3d-apis'] });
  try {
    const page = await browser.newPage();
    await page.open(url);
    const [text, canvasHidden] = await sentence(page);
    expect(text === pageText('noWebgl', 'it'), `the page says "${text}"`);
    expect(canvasHidden, 'the canvas is still shown');
    return `"${text}"`;
  } finally {
    await browser.close();
  }
});

checks.add('a program that fails to load leaves a sentence, in either language', async ({ browser }) => {
  const notes = [];
  for (const missing of [/\.wasm$/, /velaridomo\.js$/]) {
    const server = await startServer(path.resolve(site), { refuse: missing });
    try {
      for (const language of ['it', 'en']) {
        const page = await browser.newPage();
        await page.open(`${server.url}?lang=${language}`);
        const [text] = await sentence(page);
        expect(text === pageText('loadFailed', language), `the page in ${language} without ${missing} says "${text}"`);
        if (missing.source.includes('wasm')) notes.push(`"${text}"`);
        await page.send('Page.close');
      }
    } finally {
      server.close();
    }
  }
  return notes.join(', ') + ', without the .wasm or the .js';
});

// Counts the animation-frame callbacks the page runs, the program's included.
const frameCounter = `(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.velaridomoTestFrames = 0;
  window.requestAnimationFrame = (callback) => request((t) => { ++window.velaridomoTestFrames; callback(t); });
})();`;

async function framesOver(page, ms) {
  const before = await page.evaluate('window.velaridomoTestFrames');
  await sleep(ms);
  return (await page.evaluate('window.velaridomoTestFrames')) - before;
}

checks.add('an idle page draws no frames for 5 s, and draws again on input', async ({ browser, url }) => {
  const page = await browser.newPage();
  await page.open(url + '#cubeocta', { before: frameCounter });
  await page.waitFor("document.title.includes(' \u00b7 ')");
  // The logo's and the first frames' motion settle first.
  let settled = false;
  for (let i = 0; i < 20 && !settled; ++i) settled = (await framesOver(page, 500)) === 0;
  expect(settled, 'the page never stopped drawing');
  const idle = await framesOver(page, 5000);
  expect(idle === 0, `${idle} frames in 5 s with nothing moving`);
  const before = await page.evaluate('window.velaridomoTestFrames');
  await page.mouse('mouseMoved', 300, 300);
  await sleep(300);
  const moved = (await page.evaluate('window.velaridomoTestFrames')) - before;
  expect(moved > 0, 'no frame after the pointer moved');
  await page.send('Page.close');
  return `0 frames in 5 s; ${moved} after a pointer motion`;
});

checks.add('the canvas has a pixel for every device pixel', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'ring', { width: 800, height: 600, ratio: 2 });
  const size = await page.evaluate('[canvas.width, canvas.height]');
  const shot = await page.screenshot();
  expect(size[0] === 1600 && size[1] === 1200, `the canvas is ${size}`);
  expect(shot.width === 1600 && shot.height === 1200, `the screenshot is ${shot.width}x${shot.height}`);
  await page.resize(640, 900, 2);
  await page.frames(3);
  const resized = await page.evaluate('[canvas.width, canvas.height]');
  expect(resized[0] === 1280 && resized[1] === 1800, `after resizing the canvas is ${resized}`);
  await page.send('Page.close');
  return `${size} at ratio 2, ${resized} after a resize`;
});

checks.add('an upright phone keeps every scene whole, clear of the screen\'s sides and top', async ({ browser, url }) => {
  const scenes = execFileSync(still, ['--list']).toString().trim().split('\n').map((l) => l.split('\t')[0]);
  const page = await openScene(browser, url, '?time=0', 'tetratetra', { width: 390, height: 844, ratio: 3, mobile: true });
  const touched = [];
  for (const name of scenes) {
    await page.evaluate(`location.hash = '#${name}'`);
    await waitForHash(page, name);
    await page.frames(3);
    const shot = await page.screenshot();
    expect(shot.width === 1170 && shot.height === 2532, `the screenshot is ${shot.width}x${shot.height}`);
    // Nothing drawn on the outermost pixels of the sides and the top: no control and no part
    // of the model runs off the screen. (The dials' rings reach the bottom edge, as they do in
    // every window.)
    let off = 0;
    for (let y = 0; y < shot.height - 1; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        if (x > 0 && x < shot.width - 1 && y > 0) continue;
        const i = (y * shot.width + x) * 3;
        if (Math.abs(shot.rgb[i] - background[0]) + Math.abs(shot.rgb[i + 1] - background[1]) +
            Math.abs(shot.rgb[i + 2] - background[2]) > 6) ++off;
      }
    }
    if (off) {
      touched.push(`${name} (${off} pixels)`);
      keep(outDir, `phone-${name}`, shot);
    }
  }
  expect(touched.length === 0, `drawn at the screen's edge: ${touched.join(', ')}`);
  // The controls answer there: the next-scene arrow at (60, 20) units, 800 units across 390 px.
  const unit = 390 / 800;
  await page.evaluate("location.hash = '#tetratetra'");
  await waitForHash(page, 'tetratetra');
  await page.frames(2);
  await page.tap(60 * unit, 844 - 20 * unit);
  await waitForHash(page, 'cubeocta');
  // Fingers turn the model and nothing else: no scrolling, no pinch zoom, no selection.
  await page.touchDrag([200, 300], [200, 700]);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: 150, y: 400, id: 1 }, { x: 240, y: 400, id: 2 }] });
  for (let i = 1; i <= 10; ++i) {
    await page.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [{ x: 150 - 10 * i, y: 400, id: 1 }, { x: 240 + 10 * i, y: 400, id: 2 }] });
    await sleep(16);
  }
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.frames(2);
  const [scrollX, scrollY, zoom, selected] =
    await page.evaluate('[scrollX, scrollY, visualViewport.scale, String(getSelection())]');
  await page.send('Page.close');
  expect(scrollX === 0 && scrollY === 0, `the page scrolled to ${scrollX}, ${scrollY}`);
  expect(zoom === 1, `the page zoomed to ${zoom}`);
  expect(selected === '', `"${selected}" got selected`);
  return `${scenes.length} scenes at 390 x 844, ratio 3; no scroll, zoom or selection under fingers`;
});

checks.add('the page weighs at most 300 KB compressed', async () => {
  const zlib = require('zlib');
  let total = 0;
  for (const file of ['index.html', 'shell.js', 'velaridomo.js', 'velaridomo.wasm', 'icon.png']) {
    total += zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  }
  expect(total <= 300 * 1024, `the page weighs ${total} bytes gzipped`);
  return `${(total / 1024).toFixed(1)} KB gzipped, every language in it`;
});

checks.add('docs/LANGUAGES.md holds the page\'s own sentences as the page has them', async () => {
  const doc = fs.readFileSync(path.join(__dirname, '../../docs/LANGUAGES.md'), 'utf8');
  const rows = fs.readFileSync(path.join(__dirname, '../../texts/web-page.tsv'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
  const missing = [];
  for (const row of rows.slice(1)) {
    if (!doc.includes(' | ' + row.slice(1).map((t) => t.replace(/\|/g, '\\|')).join(' | ') + ' |')) missing.push(row[0]);
  }
  expect(missing.length === 0, `docs/LANGUAGES.md lacks or differs in: ${missing.join(', ')}`);
  return `${rows.length - 1} sentences in ${rows[0].length - 1} languages`;
});

checks.add("the README's gallery links every scene's still to its page", async () => {
  const readme = fs.readFileSync(path.join(__dirname, '../../README.md'), 'utf8');
  const gallery = readme.split('<!-- gallery:start -->')[1].split('<!-- gallery:end -->')[0];
  const scenes = execFileSync(still, ['--list']).toString().trim().split('\n').map((l) => l.split('\t')[0]);
  const missing = scenes.filter((name) =>
    !gallery.includes(`(docs/gallery/${name}.png)](`) || !new RegExp(`\\]\\([^)]*#${name}\\)`).test(gallery));
  expect(missing.length === 0, `no link to the page for ${missing.join(', ')}`);
  return `${scenes.length} stills linked`;
});

checks.runAgainstSite(site);
