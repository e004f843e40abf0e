#!/usr/bin/env node
// The web page in headless Chromium, served from this machine as any static host would serve it:
//   - a play script of taps (to_the_map.play) reaches the map, the first tap with the mouse and the
//     next with a finger; the sound, held back by the browser, starts on the first tap;
//   - the map as drawn in the page matches the same script's screenshot from the headless native
//     game, within a tolerance (particles and timing differ a little);
//   - the canvas keeps 16:9 in a page of another shape, letterboxed;
//   - after a reload the game starts again on the save the browser kept: the native game reads the
//     choice back from the page's storage;
//   - a second tab on the same save waits, saying so, and starts once the first tab is closed.
// Skipped (exit 77, one line saying why) without Chromium, the web build or playwright-core:
// ./tiara web --test installs and builds them, and fails instead of skipping.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const {findChromium, launch, serve} = require('../../tools/web/browser');

const SKIP = 77;

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const name of ['page', 'native', 'modules', 'script', 'out'])
    if (!args[name]) throw new Error(`--${name} is missing`);
  return args;
}

/// Where the test was asked for (./tiara web --test, CI), what is missing is a failure.
function skip(why) {
  if (process.env.TIARA_WEB_TEST_REQUIRED) {
    console.log(`FAILED: ${why}`);
    process.exit(1);
  }
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}


/// The play script's lines, without comments, and its flags as the page's address takes them.
function readScript(file) {
  const text = fs.readFileSync(file, 'utf8');
  const query = new URLSearchParams();
  const lines = [];
  for (const raw of text.split('\n')) {
    const flags = raw.match(/^# flags:(.*)$/);
    if (flags) {
      const words = flags[1].trim().split(/\s+/);
      for (let i = 0; i + 1 < words.length; i += 2) query.set(words[i].replace(/^--/, ''), words[i + 1]);
      continue;
    }
    const line = raw.replace(/#.*$/, '').trim();
    if (line) lines.push(line.split(/\s+/));
  }
  return {lines, query: query.toString(), flags: text.match(/^# flags:(.*)$/m)[1].trim().split(/\s+/)};
}

function runNative(args, what) {
  const env = {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'};
  const r = childProcess.spawnSync(args.native, what, {env, encoding: 'utf8', timeout: 120000});
  if (r.status !== 0)
    throw new Error(`the native game failed (${r.status}): ${what.join(' ')}\n${r.stdout}\n${r.stderr}`);
  return r.stdout;
}

/// Waits until the canvas says the scene is on show.
async function waitForScene(page, name) {
  await page.waitForFunction((n) => document.getElementById('canvas').dataset.scene === n, name, {
    timeout: 20000,
  });
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.tiaraFirstFrameMs > 0, null, {timeout: 30000});
  return page.evaluate(() => Module.tiaraFirstFrameMs);
}

/// A point of the game's canvas (1920 x 1080, origin top left) on the page.
async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + (x / 1920) * box.width, y: box.y + (y / 1080) * box.height};
}

/// The state of the game's audio and whether the browser counts the page as used by a person yet
/// (headless Chromium under automation does from the start, and then lets sound play at once).
async function audioState(page) {
  return page.evaluate(() => ({
    state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
    used: navigator.userActivation.hasBeenActive,
  }));
}

/// Compares two PNGs in the browser (it decodes them): the mean difference of a channel, 0..255, the
/// share of pixels whose largest channel difference is over 64, and a picture of those pixels.
async function comparePictures(browser, a, b) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([first, second]) => {
        const pixels = async (base64) => {
          const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          return context.getImageData(0, 0, image.width, image.height);
        };
        const p = await pixels(first);
        const q = await pixels(second);
        if (p.width !== q.width || p.height !== q.height)
          return {sizes: `${p.width}x${p.height} and ${q.width}x${q.height}`};
        let sum = 0;
        let far = 0;
        const marks = new ImageData(p.width, p.height);
        for (let i = 0; i < p.data.length; i += 4) {
          let most = 0;
          for (let c = 0; c < 3; ++c) {
            const d = Math.abs(p.data[i + c] - q.data[i + c]);
            sum += d;
            most = Math.max(most, d);
          }
          if (most > 64) ++far;
          marks.data[i] = most > 64 ? 255 : 0;
          marks.data[i + 3] = 255;
        }
        const canvas = new OffscreenCanvas(p.width, p.height);
        canvas.getContext('2d').putImageData(marks, 0, 0);
        const bytes = new Uint8Array(await (await canvas.convertToBlob({type: 'image/png'})).arrayBuffer());
        let text = '';
        for (const byte of bytes) text += String.fromCharCode(byte);
        // Blocks of 16 x 16 pixels whose average colour differs: a moving edge (a pulsing button)
        // changes a block's average a little, a missing picture or text a lot.
        const side = 16;
        let blocks = 0;
        let offBlocks = 0;
        for (let by = 0; by + side <= p.height; by += side)
          for (let bx = 0; bx + side <= p.width; bx += side) {
            let most = 0;
            for (let c = 0; c < 3; ++c) {
              let a = 0;
              let b = 0;
              for (let y = by; y < by + side; ++y)
                for (let x = bx; x < bx + side; ++x) {
                  a += p.data[(y * p.width + x) * 4 + c];
                  b += q.data[(y * p.width + x) * 4 + c];
                }
              most = Math.max(most, Math.abs(a - b) / (side * side));
            }
            ++blocks;
            if (most > 32) ++offBlocks;
          }
        const count = p.width * p.height;
        return {mean: sum / (count * 3), far: far / count, blocks: offBlocks / blocks, marks: btoa(text)};
      },
      [a.toString('base64'), b.toString('base64')],
    );
  } finally {
    await page.close();
  }
}

/// The save files as the browser keeps them (IndexedDB, under the folder's own path).
async function savedFiles(page) {
  const files = await page.evaluate(async () => {
    const request = (r) =>
      new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
    const db = await request(indexedDB.open('/libsdl'));
    const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
    const out = {};
    for (const key of await request(store.getAllKeys())) {
      const entry = await request(store.get(key));
      if (entry && entry.contents) {
        let text = '';
        for (const byte of entry.contents) text += String.fromCharCode(byte);
        out[key] = btoa(text);
      }
    }
    db.close();
    return out;
  });
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const chromium = findChromium();
  if (!chromium) skip('no Chromium found (chromium on PATH, or TIARA_CHROMIUM): ./tiara web --test installs it');
  if (!fs.existsSync(path.join(args.page, 'index.html')))
    skip(`no web build in ${args.page}: ./tiara web builds it`);
  let playwright;
  try {
    playwright = require(path.join(args.modules, 'playwright-core'));
  } catch (e) {
    skip(`playwright-core is not in ${args.modules}: ./tiara web --test installs it`);
  }

  fs.rmSync(args.out, {recursive: true, force: true});
  fs.mkdirSync(args.out, {recursive: true});
  const script = readScript(args.script);
  const flags = script.flags;

  // The reference: the same script in the headless native game.
  runNative(args, ['--headless', '--fast', '--play', args.script, '--data-dir', path.join(args.out, 'native-save'),
                   '--screenshot-dir', path.join(args.out, 'native'), ...flags]);

  const {server, address} = await serve(args.page);
  const problems = [];
  let browser = null;
  try {
    // As a browser does for a person: no sound before the page has been used.
    browser = await launch(playwright, chromium, ['--autoplay-policy=user-gesture-required']);
    const context = await browser.newContext({viewport: {width: 1280, height: 720}, hasTouch: true});
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => {
      log.push(m.text());
      if (/Missing picture|could not be read|No font found|Can't start/.test(m.text())) problems.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

    const url = `${address}?${script.query}`;
    await page.goto(url);
    const loaded = await firstFrame(page);
    console.log(`first frame drawn ${Math.round(loaded)} ms after the page began to load`);
    const silent = await audioState(page);

    let taps = 0;
    let shot = null;
    for (const words of script.lines) {
      if (words[0] === 'wait') {
        await page.waitForTimeout(Number(words[1]) * 1000);
      } else if (words[0] === 'expect' && words[1] === 'scene') {
        await waitForScene(page, words[2]);
      } else if (words[0] === 'tap-at') {
        const p = await pagePoint(page, Number(words[1]), Number(words[2]));
        if (taps++ % 2 === 0)
          await page.mouse.click(p.x, p.y);
        else
          await page.touchscreen.tap(p.x, p.y);
        if (taps === 1) {
          const woke = await audioState(page);
          if ((!silent.used && silent.state !== 'suspended') || woke.state !== 'running')
            problems.push(`the sound should start on the first tap: it was ${silent.state} before, ${woke.state} after`);
        }
      } else if (words[0] === 'screenshot') {
        shot = await page.locator('#canvas').screenshot();
        fs.writeFileSync(path.join(args.out, `web-${words[1]}`), shot);
        const reference = fs.readFileSync(path.join(args.out, 'native', words[1]));
        const d = await comparePictures(browser, shot, reference);
        if (d.marks) fs.writeFileSync(path.join(args.out, `differences-${words[1]}`), Buffer.from(d.marks, 'base64'));
        delete d.marks;
        console.log(`${words[1]}: mean difference ${d.mean?.toFixed(2)}, ${((d.far || 0) * 100).toFixed(2)}% of ` +
                    `pixels and ${((d.blocks || 0) * 100).toFixed(2)}% of blocks far off`);
        // The map's labels drawn without their font are some 80 blocks (2%), a missing house as
        // many; the buttons' pulse, out of step between the two runs, moves edges but few blocks.
        if (d.sizes || d.mean > 4 || d.blocks > 0.005)
          problems.push(`${words[1]} in the page differs from the native one (${JSON.stringify(d)}); ` +
                        `both are in ${args.out}`);
      }
      // The remaining checks (stored values) are the native run's; the reload below checks the save.
    }
    if (!shot) problems.push('the script took no screenshot');

    // A page of another shape: the canvas is the largest 16:9 rectangle in it, in the middle.
    await page.setViewportSize({width: 900, height: 900});
    await page.waitForTimeout(300);
    const box = await page.locator('#canvas').boundingBox();
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (Math.abs(box.width - 900) > 1 || Math.abs(box.height - 506.25) > 1 || Math.abs(box.y - 196.875) > 1)
      problems.push(`in a 900 x 900 page the canvas is ${JSON.stringify(box)}, not 900 x 506 in the middle`);
    if (Math.abs(drawn[0] - 900) > 1 || Math.abs(drawn[1] - 506) > 1)
      problems.push(`the game draws ${drawn.join(' x ')} pixels into a 900 x 506 canvas`);
    await page.setViewportSize({width: 1280, height: 720});

    // Reload: a new page, the game starts over on the save the browser kept.
    log.length = 0;
    await page.reload();
    await firstFrame(page);
    await waitForScene(page, 'HomeScene');
    await page.waitForTimeout(500);
    if (!log.some((l) => l.includes('appStartedNumber 2')))
      problems.push('after the reload the game did not count its second start (no "appStartedNumber 2")');
    const files = await savedFiles(page);
    const save = path.join(args.out, 'browser-save');
    fs.mkdirSync(save, {recursive: true});
    for (const [name, bytes] of Object.entries(files))
      if (/\/prefs\.sqlite(-wal)?$/.test(name)) fs.writeFileSync(path.join(save, path.basename(name)), bytes);
    if (!fs.existsSync(path.join(save, 'prefs.sqlite'))) {
      problems.push(`the browser kept no prefs.sqlite (it has ${Object.keys(files).join(', ') || 'nothing'})`);
    } else {
      const check = path.join(args.out, 'saved_choice.play');
      fs.writeFileSync(check, 'expect pref SelectedGirl = 3\nexpect pref appStartedNumber = 2\n');
      try {
        runNative(args, ['--headless', '--fast', '--play', check, '--data-dir', save, '--scene', 'Gallery']);
      } catch (e) {
        problems.push(`the save the browser kept lacks the choice: ${e.message}`);
      }
    }

    // A second tab would write its own copy of the save over the first one's: it waits instead.
    const second = await context.newPage();
    second.on('pageerror', (e) => problems.push(`page error in the second tab: ${e.message}`));
    await second.goto(url);
    await second.waitForTimeout(1500);
    const waiting = await second.evaluate(() => ({
      started: !!(window.Module && Module.tiaraFirstFrameMs),
      status: document.getElementById('status').textContent,
    }));
    if (waiting.started || !/another tab/.test(waiting.status))
      problems.push(`a second tab on the same save should wait: ${JSON.stringify(waiting)}`);
    await page.close();
    await firstFrame(second);
  } finally {
    if (browser) await browser.close();
    server.kill();
  }
  if (problems.length) {
    for (const p of problems) console.log(`FAILED: ${p}`);
    process.exit(1);
  }
  console.log('the page reached the map, drew it as the native game does and kept the choice');
}

main().catch((e) => {
  console.log(`FAILED: ${e.stack || e}`);
  process.exit(1);
});
