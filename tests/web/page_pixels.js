// Every scene's page against the native still of the same scene and time: the
// page at 800 x 600 CSS pixels (one device pixel each) with its clock frozen at
// 0 (?time=0), screenshotted by the browser, and velaridomo-still --time 0 of the
// same scene. At most 1 % of the pixels may differ by more than 8 levels in a
// channel. Every scene twice: on WebGL 2, and on WebGL 1 alone, as a browser
// without WebGL 2 gives it. Prints each figure; a failed scene's pictures are kept.
//   node page_pixels.js SITE STILL OUT_DIR
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { startServer, Browser, decodePng, encodePng, compareImages } = require('./browser');
const { rowBox } = require('./checks');

const [site, still, outDir] = process.argv.slice(2);
const limit = 0.01;
// The scene arrows' squares, 14 units wide at (40, 20) and (60, 20), in pixels from the top.
const arrows = [32, 572, 68, 588];
// A still has no language row either: the page's at the top right is left out of every figure
// (page_language.js checks it).

// A browser without WebGL 2: the page's canvas answers no WebGL 2 context.
const withoutWebgl2 = `(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
  };
})();`;
const modes = [
  { name: 'WebGL 2', before: null, context: 'webgl2' },
  { name: 'WebGL 1', before: withoutWebgl2, context: 'webgl' },
];

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const scenes = execFileSync(still, ['--list']).toString().trim().split('\n').map((l) => l.split('\t'));
  const server = await startServer(path.resolve(site));
  const browser = await Browser.launch();
  let failures = 0;
  try {
    for (const [name, title] of scenes) {
      const stillFile = path.join(outDir, `${name}.still.png`);
      execFileSync(still, ['--size', '800x600', '--time', '0', name, stillFile]);
      const expected = decodePng(fs.readFileSync(stillFile));
      let sceneFailed = false;
      for (const mode of modes) {
        const page = await browser.newPage();
        await page.open(`${server.url}?time=0#${name}`, { width: 800, height: 600, before: mode.before });
        await page.waitFor(`document.title.startsWith(${JSON.stringify(title)})`);
        await page.frames(3);
        const shot = await page.screenshot();
        // The context the program drew with: the canvas hands out only that kind again.
        const drewWith = await page.evaluate(`!!canvas.getContext(${JSON.stringify(mode.context)})`);
        await page.send('Page.close').catch(() => {});

        const r = compareImages(shot, expected, 8, [rowBox]);
        // A still shows its one scene alone, with no scene before or after it, so it draws no
        // scene arrows; the page's playlist has them. The figures without them are the drawing's.
        const bare = compareImages(shot, expected, 8, [rowBox, arrows]);
        const share = r.over / r.total;
        const ok = share <= limit && drewWith;
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${name.padEnd(17)} ${mode.name}: ${String(r.over).padStart(5)} of ${r.total} ` +
          `pixels (${(100 * share).toFixed(3)} %) off by more than 8, ${r.differing} differ at all, largest ` +
          `${r.largest}; outside the scene arrows ${bare.over} off, ${bare.differing} differ, largest ${bare.largest}` +
          (drewWith ? '' : `; not drawn with ${mode.name}`));
        if (!ok) {
          sceneFailed = true;
          fs.writeFileSync(path.join(outDir, `${name}.${mode.context}.page.png`), encodePng(shot));
        }
      }
      if (sceneFailed) ++failures;
      else fs.unlinkSync(stillFile);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${scenes.length - failures} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
