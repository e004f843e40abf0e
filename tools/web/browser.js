// What the browser test and the benchmark share: Debian's Chromium found on PATH (or
// TIARA_CHROMIUM), started headless through playwright-core, and the page served from this machine.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

/// The Chromium to drive: TIARA_CHROMIUM, else the first of the usual names on PATH; null if none.
function findChromium() {
  if (process.env.TIARA_CHROMIUM) return process.env.TIARA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not in this folder
      }
    }
  }
  return null;
}

/// Headless, with nothing of Chromium's own reaching out to the network. Its sandbox stays on
/// except as root, where Chromium refuses to start it.
function launch(playwright, executablePath, extraArgs = []) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return playwright.chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: !root,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...extraArgs],
  });
}

/// Serves `folder` on 127.0.0.1 (tools/web/serve.py, a free port): {server, address}.
function serve(folder) {
  const server = childProcess.spawn('python3', [path.join(__dirname, 'serve.py'), '--port', '0', '--quiet', folder], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (line) resolve({server, address: line[1]});
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

module.exports = {findChromium, launch, serve};
