// The page's languages under real input: the language the address names, else
// the browser's preferred one, else Italian; a tap (or a click) on a code of the
// row switches every text on the first touch, the label's pixels matching the
// still tool's in that language, the menu's titles, the tab's title and the
// page's own texts with them; the address keeps the choice, so a reload or a
// link keeps it; and on an upright phone the row keeps its size and answers.
//   node page_language.js SITE STILL [OUT_DIR]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { sleep, compareImages } = require('./browser');
const { Checks, expect, nativeStill, changedOutside, pixel, keep, openScene, languageRow, rowBox } =
  require('./checks');

const [site, still, outDir] = process.argv.slice(2);
const checks = new Checks();
const codes = ['it', 'en', 'de', 'fr', 'es'];

// The scene titles in a language, as the still tool lists them.
const titlesCache = {};
function titleOf(scene, language) {
  if (!titlesCache[language]) {
    titlesCache[language] = new Map(execFileSync(still, ['--language', language, '--list']).toString().trim()
      .split('\n').map((l) => l.split('\t')));
  }
  return titlesCache[language].get(scene);
}

// The page's own sentences in a language, as the build wrote them into the page.
function pageText(key, language) {
  const rows = fs.readFileSync(path.join(__dirname, '../../texts/web-page.tsv'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
  return rows.find((r) => r[0] === key)[rows[0].indexOf(language)];
}

// What the page says about its language: the tab's title, the root element's lang, the
// description, the address's query and fragment.
async function pageState(page) {
  return page.evaluate(`({ title: document.title, lang: document.documentElement.lang,
    description: document.querySelector('meta[name="description"]').content,
    search: location.search, hash: location.hash })`);
}

async function waitForTitle(page, title, timeoutMs = 5000) {
  await page.waitFor(`document.title === ${JSON.stringify(title + ' \u00b7 Velaridomo')}`, timeoutMs);
}

// The scene arrows (a still has none) and the row (a still has none either), in page pixels.
const arrows = [32, 572, 68, 588];
const offFrom = (shot, expected) => {
  const r = compareImages(shot, expected, 8, [rowBox, arrows]);
  return r.over / r.total;
};

checks.add('a tap on each code switches the label, the title and the page\'s texts on the first touch, ' +
  'and the address keeps it', async ({ browser, url }) => {
  const scene = 'KleinBottle4';  // the bottle with its label
  const stills = Object.fromEntries(codes.map((code) => [code, nativeStill(still, scene, ['--language', code])]));
  const page = await openScene(browser, url, '?time=0', scene);
  const row = languageRow();
  const notes = [];
  let shown = 'it';
  // Fingers, and one mouse click; the last choice is not the browser's language.
  for (const [code, how] of [['en', 'tap'], ['de', 'tap'], ['it', 'tap'], ['fr', 'click'], ['es', 'tap']]) {
    const [x, y] = row.centres[codes.indexOf(code)];
    if (how === 'tap') await page.tap(x + 3, y - 2);
    else await page.click(x - 2, y + 3);
    await waitForTitle(page, titleOf(scene, code));
    await page.frames(3);
    const shot = await page.screenshot();
    const off = Object.fromEntries(codes.map((c) => [c, offFrom(shot, stills[c])]));
    const nearestOther = Math.min(...codes.filter((c) => c !== code).map((c) => off[c]));
    if (off[code] > 0.01 || nearestOther < off[code] + 0.002) keep(outDir, `label-${code}`, shot);
    expect(off[code] <= 0.01, `after a ${how} on ${code}, ${(100 * off[code]).toFixed(2)} % of pixels off ` +
      `the still in ${code}`);
    expect(nearestOther >= off[code] + 0.002, `after a ${how} on ${code}, another language's still is as near: ` +
      codes.map((c) => `${c} ${(100 * off[c]).toFixed(2)} %`).join(', '));
    // The row shows the choice: the chosen code's disc is light below its letters, the one
    // shown before is not.
    const disc = (c) => pixel(shot, Math.round(row.centres[codes.indexOf(c)][0]), Math.round(row.centres[codes.indexOf(c)][1] + 7));
    expect(Math.min(...disc(code)) > 200, `the disc of ${code} is ${disc(code)}`);
    expect(Math.min(...disc(shown)) < 150, `the disc of ${shown} is still light: ${disc(shown)}`);
    const state = await pageState(page);
    expect(state.lang === code, `lang is ${state.lang}`);
    expect(state.description === pageText('description', code), `the description is "${state.description}"`);
    const query = new URLSearchParams(state.search);
    expect(query.get('lang') === code && query.get('time') === '0', `the query is ${state.search}`);
    expect(state.hash === '#' + scene, `the fragment is ${state.hash}`);
    notes.push(`${code} ${(100 * off[code]).toFixed(2)} % (others from ${(100 * nearestOther).toFixed(2)} %)`);
    shown = code;
  }
  // The address keeps the last choice: a reload shows it again.
  await page.send('Page.reload');
  await waitForTitle(page, titleOf(scene, 'es'), 20000);
  await page.frames(3);
  const reloaded = await pageState(page);
  const again = offFrom(await page.screenshot(), stills.es);
  await page.send('Page.close');
  expect(reloaded.lang === 'es' && new URLSearchParams(reloaded.search).get('lang') === 'es',
    `after a reload: lang ${reloaded.lang}, query ${reloaded.search}`);
  expect(again <= 0.01, `after a reload ${(100 * again).toFixed(2)} % off the Spanish still`);
  return `off the chosen language's still: ${notes.join(', ')}; after a reload es ${(100 * again).toFixed(2)} %`;
});

checks.add('the menu lists the titles of the language chosen', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'tetratetra');
  const row = languageRow();
  // The menu, opened by a tap on its square, over the left part of the page (no model there).
  const menuBox = [0, 60, 200, 560];
  const openMenu = async () => {
    await page.tap(20, 580);
    await sleep(400);  // it unfolds in 100 ms and stays open after the lift
    await page.frames(2);
    return page.screenshot();
  };
  const menus = {};
  for (const code of ['it', 'en', 'it']) {
    if (code !== 'it' || menus.it) {
      await page.tap(...row.centres[codes.indexOf(code)]);  // folds the menu too
      await waitForTitle(page, titleOf('tetratetra', code));
    }
    const shot = await openMenu();
    if (menus[code]) {
      const same = changedOutside(menus[code], shot, null);
      expect(same === 0, `the ${code} menu opened again differs in ${same} pixels`);
    } else {
      menus[code] = shot;
    }
  }
  await page.send('Page.close');
  // Pixels that differ between the two languages' menus, within the menu's part of the page.
  let changed = 0;
  for (let y = menuBox[1]; y <= menuBox[3]; ++y) {
    for (let x = menuBox[0]; x <= menuBox[2]; ++x) {
      const a = pixel(menus.it, x, y), b = pixel(menus.en, x, y);
      if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) ++changed;
    }
  }
  if (changed <= 500) {
    keep(outDir, 'menu-it', menus.it);
    keep(outDir, 'menu-en', menus.en);
  }
  expect(changed > 500, `the English menu differs from the Italian in only ${changed} pixels`);
  return `${changed} pixels of titles differ between it and en; each menu the same when opened again`;
});

checks.add('the language: ?lang=, else the browser\'s first preferred language the page has, else Italian',
  async ({ browser, url }) => {
    const cases = [
      ['', 'fr-CH,fr', 'fr'],
      ['', 'pt-BR,pt,es-MX', 'es'],      // the first the page has
      ['', 'ja-JP,ko', 'it'],            // none the page has
      ['?lang=en', 'de-DE,de', 'en'],    // the address before the browser
      ['?lang=xx', 'de-DE,de', 'de'],    // a code the page lacks: the browser's
      ['?lang=EN', 'ja-JP', 'it'],       // codes are small letters: none, then Italian
    ];
    const notes = [];
    for (const [query, languages, expected] of cases) {
      const page = await browser.newPage();
      await page.open(`${url}${query}#KleinBottle3`, { languages });
      await waitForTitle(page, titleOf('KleinBottle3', expected), 20000);
      const state = await pageState(page);
      await page.send('Page.close');
      expect(state.lang === expected, `${query || 'no query'} with ${languages}: lang ${state.lang}`);
      // Only a visitor's choice is written into the address.
      expect(state.search === query, `${query || 'no query'} with ${languages}: the query became ${state.search}`);
      notes.push(`${query || '-'} ${languages}: ${expected}`);
    }
    return notes.join('; ');
  });

checks.add('on an upright phone the row keeps its size, clear of the model, and a tap on a code switches',
  async ({ browser, url }) => {
    const [width, height, ratio] = [390, 844, 3];
    const page = await openScene(browser, url, '?time=0', 'KleinBottle4', { width, height, ratio, mobile: true });
    const row = languageRow(width, height);
    expect(2 * row.radius >= 20 - 1e-9, `a code's target is ${2 * row.radius} CSS pixels across`);
    const before = await page.screenshot();
    await page.tap(...row.centres[codes.indexOf('fr')]);
    await waitForTitle(page, titleOf('KleinBottle4', 'fr'));
    await page.frames(3);
    const after = await page.screenshot();
    await page.send('Page.close');
    const at = ([x, y]) => [Math.round(x * ratio), Math.round((y + 7) * ratio)];
    const fr = pixel(after, ...at(row.centres[3])), it = pixel(after, ...at(row.centres[0]));
    // The label changed with it, and nothing in the band of the row but the row.
    const panel = row.panel.map((v) => Math.round(v * ratio));
    const label = changedOutside(before, after, [0, 0, width * ratio - 1, panel[3] + 2]);
    let inBand = 0;
    for (let y = 0; y <= panel[3] + 2; ++y) {
      for (let x = 0; x < width * ratio; ++x) {
        if (x >= panel[0] - 2 && x <= panel[2] + 2 && y >= panel[1] - 2) continue;
        const p = pixel(after, x, y);
        if (Math.abs(p[0] - 9) + Math.abs(p[1] - 48) + Math.abs(p[2] - 75) > 6) ++inBand;
      }
    }
    const discsShown = Math.min(...fr) > 200 && Math.min(...it) < 150;
    if (!discsShown || label <= 1000 || inBand) keep(outDir, 'phone-fr', after);
    expect(discsShown, `the discs of fr and it are ${fr} and ${it}`);
    expect(label > 1000, `only ${label} pixels of the picture changed with the language`);
    expect(inBand === 0, `${inBand} pixels drawn beside the row in its band`);
    return `targets ${(2 * row.radius).toFixed(1)} CSS px, panel ${row.panel.map((v) => v.toFixed(0)).join(', ')} ` +
      `CSS px; ${label} pixels of the label changed`;
  });

checks.runAgainstSite(site);
