// The page under real input from the browser (Input.dispatchMouseEvent and
// Input.dispatchTouchEvent, as a mouse and a finger send them), at 800 x 600
// CSS pixels, where an overlay unit is a pixel: a tap on each kind of control
// does what it should on the first touch, a drag and a touch drag turn the model
// as far as the still tool's --rotate does, a flick keeps it spinning, keys step
// scenes, the fragment follows every step, and Escape ends nothing.
//   node page_input.js SITE STILL [OUT_DIR]
'use strict';

const { execFileSync } = require('child_process');
const { sleep } = require('./browser');
const { Checks, expect, nativeStill, offShare, changedOutside, pixel, keep, openScene, hashOf,
  waitForHash } = require('./checks');

const [site, still, outDir] = process.argv.slice(2);
const checks = new Checks();

// Page pixels from the top-left of a point in overlay units (y up from the bottom).
const at = (x, y) => [x, 600 - y];

// A picture that matches the still within the tests' bound, and did not before.
async function becomesStill(page, before, expected, name) {
  const after = await page.screenshot();
  const was = offShare(before, expected), now = offShare(after, expected);
  keep(outDir, name + '.page', after);
  expect(was > 0.01, `before the input the page already matched the expected still (${(100 * was).toFixed(2)} % off)`);
  expect(now <= 0.01, `${(100 * now).toFixed(2)} % of pixels off the expected still after the input`);
  return `${(100 * was).toFixed(2)} % off the expected still before, ${(100 * now).toFixed(3)} % after`;
}

checks.add('a tap on a slider moves its knob and the model with it', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'cubeocta');
  const before = await page.screenshot();
  // The morph slider's track runs from 150 to 549 at height 20; a tap away from the knob
  // jumps it under the finger: pixel 250 is value 100 / 399.
  await page.tap(...at(250, 25));
  await page.frames(3);
  const note = await becomesStill(page, before, nativeStill(still, 'cubeocta', ['--set', `slider=${100 / 399}`]),
    'slider');
  await page.send('Page.close');
  return note;
});

checks.add('a click on a slider does the same with the mouse', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'tetratetra');
  const before = await page.screenshot();
  await page.click(...at(450, 25));
  await page.frames(3);
  const note = await becomesStill(page, before, nativeStill(still, 'tetratetra', ['--set', `slider=${300 / 399}`]),
    'slider-mouse');
  await page.send('Page.close');
  return note;
});

checks.add('a tap on a choice row selects the item under the finger', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'KleinBottle3');
  const before = await page.screenshot();
  // Three items 20 apart centred on 200.
  await page.tap(...at(220, 20));
  await page.frames(3);
  const note = await becomesStill(page, before, nativeStill(still, 'KleinBottle3', ['--set', 'choice=2']), 'choice');
  await page.send('Page.close');
  return note;
});

checks.add('taps on push buttons remove the wheels and add one back', async ({ browser, url }) => {
  // The clock stands still, so a wheel added now stands where the first one started.
  const page = await openScene(browser, url, '?time=0', 'Moebius2');
  const start = await page.screenshot();
  await page.tap(...at(140, 20));  // remove every wheel
  await page.frames(3);
  const bare = await page.screenshot();
  const removed = changedOutside(start, bare, [120, 560, 160, 600]);
  await page.tap(...at(100, 20));  // add a wheel
  await page.frames(3);
  const again = await page.screenshot();
  const back = changedOutside(start, again, [80, 560, 160, 600]);
  await page.send('Page.close');
  expect(removed > 100, `removing the wheels changed only ${removed} pixels of the model`);
  expect(back === 0, `the added wheel left ${back} pixels unlike the first wheel's picture`);
  return `${removed} pixels went with the wheels, all came back with the new one`;
});

checks.add('taps on the scene arrows step to the next and the previous scene', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'tetratetra');
  await page.tap(...at(60, 20));
  await waitForHash(page, 'cubeocta');
  await page.tap(...at(60, 20));
  await waitForHash(page, 'icododeca');
  await page.tap(...at(40, 20));
  await waitForHash(page, 'cubeocta');
  await page.send('Page.close');
});

checks.add('a tap on the menu square opens it, a tap on a title shows that scene', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'tetratetra');
  await page.tap(...at(20, 20));
  await sleep(400);  // it unfolds in 100 ms and stays open after the lift
  await page.frames(2);
  // With sixteen rows, the last title ("ring") spans 72 to 98 above the bottom.
  await page.tap(...at(90, 85));
  await waitForHash(page, 'ring');
  await page.send('Page.close');
});

checks.add('a tap on a map region colours it', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'Moebius6');
  const [x, y] = [330, 388];  // on the front of the band, below its middle line
  const before = pixel(await page.screenshot(), x, y);
  await page.tap(x, y);
  await page.frames(3);
  const after = pixel(await page.screenshot(), x, y);
  await page.send('Page.close');
  const spread = (c) => Math.max(...c) - Math.min(...c);
  expect(spread(before) < 30, `the region is not grey before the tap: ${before}`);
  expect(spread(after) > 60, `the region did not take a colour: ${before} became ${after}`);
  return `${before} became ${after}`;
});

checks.add('a mouse drag turns the model as far as --rotate does', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'KleinBottle3');
  const before = await page.screenshot();
  await page.mouseDrag([500, 300], [600, 300]);  // 100 pixels to the right: 100 degrees
  await page.frames(3);
  const note = await becomesStill(page, before, nativeStill(still, 'KleinBottle3', ['--rotate', '0,100,0']), 'drag');
  await page.send('Page.close');
  return note;
});

checks.add('a touch drag turns the model as a mouse drag does', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'ring');
  const before = await page.screenshot();
  await page.touchDrag([400, 200], [400, 260]);  // 60 pixels down: the top comes 60 degrees forward
  await page.frames(3);
  const note = await becomesStill(page, before, nativeStill(still, 'ring', ['--rotate', '60,0,0']), 'touch-drag');
  await page.send('Page.close');
  return note;
});

checks.add('a flick leaves the model spinning', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'icododeca');
  // The speed at the lift comes from the finger's last 100 ms, timed by the events' own time
  // stamps: a loaded machine hands the page those moves late, as a slow phone would. A
  // visitor whose flick did not take flicks again: three flicks at most.
  let moved = 0, tries = 0;
  while (moved <= 1000 && tries < 3) {
    ++tries;
    // Long enough that the browser hands the page several moves in the last 100 ms.
    await page.touchDrag([260, 300], [500, 300], { steps: 16, stepMs: 20 });
    await sleep(200);
    const a = await page.screenshot();
    await sleep(300);
    const b = await page.screenshot();
    moved = changedOutside(a, b, [0, 500, 250, 600]);
  }
  await page.send('Page.close');
  expect(moved > 1000, `only ${moved} pixels changed in 300 ms after each of ${tries} flicks`);
  return `${moved} pixels changed in 300 ms after the lift (flick ${tries})`;
});

checks.add('keys step through every scene in the playlist and the fragment follows', async ({ browser, url }) => {
  const catalogue = execFileSync(still, ['--list']).toString().trim().split('\n').map((l) => l.split('\t')[0]);
  const first = catalogue.indexOf('tetratetra');
  const playlist = [...catalogue.slice(first), ...catalogue.slice(0, first)];
  const page = await openScene(browser, url, '', playlist[0]);
  for (let i = 1; i < playlist.length; ++i) {
    await page.key(i % 2 ? 'ArrowRight' : 'PageDown', { keyCode: i % 2 ? 39 : 34 });
    await waitForHash(page, playlist[i]);
  }
  await page.key('ArrowRight', { keyCode: 39 });  // no wrap-around
  await page.frames(2);
  expect(await hashOf(page) === playlist[playlist.length - 1], 'Right on the last scene went on');
  await page.key('PageUp', { keyCode: 33 });
  await waitForHash(page, playlist[playlist.length - 2]);
  await page.key('ArrowLeft', { keyCode: 37 });
  await waitForHash(page, playlist[playlist.length - 3]);
  await page.send('Page.close');
  return playlist.join(' ');
});

checks.add('a link to a scene starts there, an unknown name on the first scene', async ({ browser, url }) => {
  let page = await openScene(browser, url, '', 'Moebius4');
  expect(await hashOf(page) === 'Moebius4', 'the page left the scene of the link');
  // The visitor edits the address, or a link on the page names another scene.
  await page.evaluate("location.hash = '#KleinBottle5'");
  await waitForHash(page, 'KleinBottle5');
  await page.send('Page.close');
  page = await openScene(browser, url, '', 'NoSuchScene');
  await waitForHash(page, 'tetratetra');
  await page.send('Page.close');
  page = await openScene(browser, url, '', null);
  await waitForHash(page, 'tetratetra');
  await page.send('Page.close');
});

checks.add('S shows and hides the colour editor', async ({ browser, url }) => {
  const page = await openScene(browser, url, '?time=0', 'cubeocta');
  const before = await page.screenshot();
  await page.key('s', { code: 'KeyS', keyCode: 83, text: 's' });
  await page.frames(3);
  const shown = await page.screenshot();
  await page.key('S', { code: 'KeyS', keyCode: 83, text: 'S' });
  await page.frames(3);
  const hidden = await page.screenshot();
  await page.send('Page.close');
  const editor = changedOutside(before, shown, null);
  expect(editor > 200, `S changed only ${editor} pixels`);
  expect(changedOutside(before, hidden, null) === 0, 'the second S did not hide it again');
  return `${editor} pixels of editor`;
});

checks.add('Escape and F1 to F3 leave the page running', async ({ browser, url }) => {
  const page = await openScene(browser, url, '', 'tetratetra');
  await page.key('Escape', { keyCode: 27 });
  for (const [key, keyCode] of [['F1', 112], ['F2', 113], ['F3', 114]]) await page.key(key, { keyCode });
  await page.frames(2);
  expect(await page.evaluate("document.getElementById('message').hidden"), 'the page shows its sentence');
  await page.key('ArrowRight', { keyCode: 39 });
  await waitForHash(page, 'cubeocta');
  await page.send('Page.close');
});

checks.runAgainstSite(site);
