// Opens the game's page in headless Chromium (WebGL 2 through SwiftShader), prints every console
// line of the page as "console: TEXT", and stops when a line matches --until (exit 0), when the
// program reports that it stopped (exit 0 if --until was not given), or at --timeout (exit 1).
// The browser is started for real (its animation frames run in real time) and ended by its process
// id. Chromium's DevTools protocol is spoken over node's WebSocket.
//
//   node --experimental-websocket drive-page.mjs --url URL --profile DIR [--until REGEX]
//        [--screenshot FILE [--screenshot-after REGEX]] [--timeout SECONDS] [--size 540x960]
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf('--' + name);
  return i >= 0 ? args[i + 1] : fallback;
};
const url = option('url');
const profile = option('profile');
const until = option('until') ? new RegExp(option('until')) : null;
const screenshot = option('screenshot');
const screenshotAfter = option('screenshot-after') ? new RegExp(option('screenshot-after')) : until;
const timeoutSeconds = Number(option('timeout', '60'));
const [width, height] = option('size', '540x960').split('x').map(Number);
if (!url || !profile) {
  console.error('drive-page: --url and --profile are needed');
  process.exit(2);
}

const browserArgs = [
  '--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', '--user-data-dir=' + profile, '--no-first-run',
  '--window-size=' + width + ',' + height, 'about:blank',
];
// Chromium's sandbox cannot start as root (CI runs as root); as anyone else it stays on.
if (process.getuid && process.getuid() === 0) browserArgs.unshift('--no-sandbox');
const browser = spawn(process.env.CHROMIUM || 'chromium', browserArgs, { stdio: ['ignore', 'ignore', 'pipe'] });

let finished = false;
function finish(code, why) {
  if (finished) return;
  finished = true;
  if (why) console.log('drive-page: ' + why);
  try { process.kill(browser.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
  setTimeout(() => process.exit(code), 300);
}
const timer = setTimeout(() => finish(1, 'timed out after ' + timeoutSeconds + ' s'), timeoutSeconds * 1000);
browser.on('exit', () => finish(1, 'the browser ended early'));

let stderrText = '';
browser.stderr.on('data', (chunk) => {
  stderrText += chunk.toString();
  const found = stderrText.match(/DevTools listening on (ws:\/\/\S+)/);
  if (found && !browser.connected) {
    browser.connected = true;
    drive(found[1]).catch((e) => finish(1, 'protocol error: ' + e.message));
  }
});

async function drive(endpoint) {
  const socket = new WebSocket(endpoint);
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let nextId = 1;
  const pending = new Map();
  const listeners = [];
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && pending.has(data.id)) {
      const { resolve, reject } = pending.get(data.id);
      pending.delete(data.id);
      if (data.error) reject(new Error(data.error.message)); else resolve(data.result);
    } else if (data.method) {
      listeners.forEach((listener) => listener(data));
    }
  };
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params, sessionId }));
  });

  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  let shotTaken = !screenshot;
  let stopped = false;
  const lines = [];
  listeners.push(async (event) => {
    if (event.sessionId !== sessionId || event.method !== 'Runtime.consoleAPICalled') return;
    const text = event.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
    console.log('console: ' + text);
    lines.push(text);
    if (!shotTaken && screenshotAfter && screenshotAfter.test(text)) {
      shotTaken = true;
      const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
      writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
      console.log('drive-page: screenshot written to ' + screenshot);
    }
    if (/^dollclub: stopped with status/.test(text)) stopped = true;
    const reached = until ? until.test(text) : stopped;
    if (reached && shotTaken) { clearTimeout(timer); finish(0); }
    else if (stopped && until && !reached) { clearTimeout(timer); finish(1, 'the program stopped before ' + until); }
  });
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
  await send('Page.navigate', { url }, sessionId);
}
