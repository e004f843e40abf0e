#!/usr/bin/env node
// The web page's two figures (./tiara web --bench):
//   - its download size: every file of the page, compressed as a server sends it (gzip), at most
//     8 MB;
//   - page load to first drawn frame in headless Chromium, from a fresh profile each time (nothing
//     cached), served from this machine: the median of five, at most 2 s.
// usage: node tools/web/bench.js PAGE_FOLDER      (exit 1 when a figure is over its budget)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kSizeBudget = 8 * 1024 * 1024;
const kLoadBudgetMs = 2000;
const kRuns = 5;

const root = path.resolve(__dirname, '..', '..');
const page = path.resolve(process.argv[2] || path.join(root, 'build', 'web', 'page'));
const playwright = require(path.join(root, 'build', 'web-test', 'node_modules', 'playwright-core'));
const {findChromium, launch, serve} = require('./browser');

function sizes() {
  let raw = 0;
  let packed = 0;
  for (const name of fs.readdirSync(page).sort()) {
    const bytes = fs.readFileSync(path.join(page, name));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${name.padEnd(24)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KB, ${(gz / 1024).toFixed(0).padStart(6)} KB compressed`);
  }
  return {raw, packed};
}

async function main() {
  console.log(`the page in ${page}:`);
  const {raw, packed} = sizes();
  console.log(`download size: ${(packed / 1048576).toFixed(2)} MB compressed (${(raw / 1048576).toFixed(2)} MB as ` +
              `files), budget ${kSizeBudget / 1048576} MB`);

  const chromium = findChromium();
  if (!chromium) throw new Error('no Chromium found (chromium on PATH, or TIARA_CHROMIUM)');
  const {server, address} = await serve(page);
  const times = [];
  let browser = null;
  try {
    browser = await launch(playwright, chromium);
    for (let i = 0; i < kRuns; ++i) {
      const context = await browser.newContext({viewport: {width: 1280, height: 720}});
      const tab = await context.newPage();
      await tab.goto(`${address}?ads=fail`);
      await tab.waitForFunction(() => window.Module && Module.tiaraFirstFrameMs > 0, null, {timeout: 30000});
      times.push(await tab.evaluate(() => Module.tiaraFirstFrameMs));
      await context.close();
    }
  } finally {
    if (browser) await browser.close();
    server.kill();
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`page load to first frame: median ${median.toFixed(0)} ms of ${kRuns} (` +
              `${times.map((t) => t.toFixed(0)).join(', ')} ms), budget ${kLoadBudgetMs} ms`);
  if (packed > kSizeBudget || median > kLoadBudgetMs) {
    console.log('over budget');
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
