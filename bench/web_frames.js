// The web page's frame time: every scene at 800 x 600 in headless Chromium on
// SwiftShader, set spinning by a flick of the mouse, with the time each
// requestAnimationFrame callback takes (the program's drawing of a frame) timed
// in the page, and the frames a second it reaches. Prints one line a scene.
//   node web_frames.js SITE [SECONDS] [SCENE...]
'use strict';

const path = require('path');
const { startServer, Browser, sleep } = require('../tests/web/browser');

const [site, secondsArg, ...only] = process.argv.slice(2);
const seconds = Number(secondsArg) || 3;
const catalogue = ['tetratetra', 'cubeocta', 'icododeca', 'KleinBottle1', 'KleinBottle3', 'KleinBottle4',
  'KleinBottle5', 'Moebius', 'Moebius2', 'Moebius3', 'Moebius4', 'Moebius5', 'Moebius6', 'ProjectivePlane1',
  'ProjectivePlane2', 'ring'];

// Wraps requestAnimationFrame before the page's own scripts run: each callback's duration and
// start, on the page's own clock.
const frameTimer = `(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.velaridomoBench = { durations: [], starts: [], on: false };
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    callback(t);
    const bench = window.velaridomoBench;
    if (bench.on) { bench.durations.push(performance.now() - start); bench.starts.push(start); }
  });
})();`;

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? (v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2) : NaN;
};

// The machine's load, which the browser's processes share.
const load = () => require('fs').readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

async function main() {
  console.log(`load average at the start ${load()} on ${require('os').cpus().length} cores`);
  const server = await startServer(path.resolve(site));
  const browser = await Browser.launch();
  const results = [];
  try {
    for (const scene of only.length ? only : catalogue) {
      const page = await browser.newPage();
      await page.open(`${server.url}#${scene}`, { width: 800, height: 600, before: frameTimer });
      await page.waitFor("document.title.includes(' \\u00b7 ')");
      await sleep(500);
      // A flick across the middle: 200 pixels in 80 ms, let go while moving.
      await page.mouse('mouseMoved', 300, 300);
      await page.mouse('mousePressed', 300, 300, { buttons: 1 });
      for (let i = 1; i <= 8; ++i) {
        await page.mouse('mouseMoved', 300 + 25 * i, 300 + 3 * i, { buttons: 1 });
        await sleep(10);
      }
      await page.mouse('mouseReleased', 500, 324);
      await sleep(300);
      await page.evaluate('window.velaridomoBench.on = true');
      await sleep(seconds * 1000);
      const { durations, starts } = await page.evaluate('window.velaridomoBench');
      await page.send('Page.close');
      const fps = starts.length > 1 ? (starts.length - 1) * 1000 / (starts[starts.length - 1] - starts[0]) : 0;
      const line = `${scene.padEnd(17)} median ${median(durations).toFixed(2)} ms a frame ` +
        `(${durations.length} frames, slowest ${Math.max(...durations).toFixed(2)} ms), ${fps.toFixed(1)} frames/s`;
      console.log(line);
      results.push(median(durations));
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`largest median ${Math.max(...results).toFixed(2)} ms; load average at the end ${load()}`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
