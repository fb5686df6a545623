// The page in headless Chromium: it is served from a local static server (127.0.0.1 only), a
// keyboard script is typed into its terminal line by line, and the shape files the page offers
// for download must be the bytes the Linux program stores for the same script. Then the
// session's files must still be there after a reload (IndexedDB), Ctrl-C must end a run that
// waits for a line, files brought in through the picker or by a drop must join them (a dropped
// shape file downloads as the same bytes) and the manual must open. A screenshot of the page is kept in the artifact folder.
//
// node page_test.mjs PAGE_DIR NATIVE_PROGRAM SCRIPT ARTIFACT_DIR NPM_DIR
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const [pageDir, nativeProgram, scriptPath, artifactDir, npmDir] = process.argv.slice(2).map((a) => path.resolve(a));
const { chromium } = createRequire(path.resolve(npmDir, 'package.json'))('playwright-core');

// Every wait is bounded; this ends the test whatever hangs.
const deadline = setTimeout(() => {
  console.error('FAIL: the page test took more than 150 s');
  process.exit(1);
}, 150000);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// What the Linux program stores for the script, in a folder of its own.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vordix-page-'));
const nativeDir = path.join(work, 'native');
fs.mkdirSync(nativeDir);
const script = fs.readFileSync(scriptPath);
const native = spawnSync(nativeProgram, [], { cwd: nativeDir, input: script, timeout: 30000 });
const expected = fs.readdirSync(nativeDir).sort();
check(native.status !== null && expected.length > 0, `the Linux program stores ${expected.join(', ')}`);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.md': 'text/markdown', '.svg': 'image/svg+xml', '.png': 'image/png' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(path.resolve(pageDir), name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
  executablePath, args, headless: true, acceptDownloads: true, timeout: 30000,
  viewport: { width: 1280, height: 720 },
});
let page;
try {
  page = context.pages()[0] || (await context.newPage());
  page.setDefaultTimeout(30000);
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));

  let started = Date.now();
  await page.goto(url);
  await page.waitForSelector('body[data-state="running"]');
  console.log(`     the program waits for its first line ${Date.now() - started} ms after the page was asked for`);

  fs.mkdirSync(artifactDir, { recursive: true });
  await page.click('#terminal');
  for (const line of script.toString('latin1').split('\n').slice(0, -1)) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
  await page.waitForSelector('body[data-exit-status]');
  const status = await page.getAttribute('body', 'data-exit-status');
  check(Number(status) === native.status, `the run ends with status ${status} (Linux: ${native.status})`);

  const offered = await page.$$eval('#files button[data-file]', (buttons) => buttons.map((b) => b.dataset.file));
  check(JSON.stringify(offered.sort()) === JSON.stringify(expected), `the page offers ${offered.join(', ')}`);
  for (const name of expected) {
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click(`#files button[data-file="${name}"]`),
    ]);
    const bytes = fs.readFileSync(await download.path());
    const want = fs.readFileSync(path.join(nativeDir, name));
    check(download.suggestedFilename() === name && Buffer.compare(bytes, want) === 0,
      `the download of ${name} is the Linux program's ${want.length} bytes`);
  }
  // vordix-shape's picture: each shape a group with its name as title and a dot per data point.
  await page.waitForSelector(`#shapes svg g#shape-${expected.length}`);
  const drawn = await page.$$eval('#shapes svg g[id^="shape-"]', (groups) =>
    groups.map((g) => `${g.querySelector('title').textContent}:${g.querySelectorAll('g[stroke="none"] > *').length}`));
  // The data count the Linux program stored: slot 241, a six-byte real (exponent byte, then the
  // fraction with the sign on top, least significant byte first).
  const dataCount = (bytes) => {
    const at = 6 * 240;
    if (bytes[at] === 0) return 0;
    let fraction = bytes[at + 5] & 0x7f;
    for (let i = 4; i >= 1; i--) fraction = fraction * 256 + bytes[at + i];
    return Math.round((1 + fraction / 2 ** 39) * 2 ** (bytes[at] - 129));
  };
  const want = expected.map((name) => `${name}:${dataCount(fs.readFileSync(path.join(nativeDir, name)))}`);
  check(JSON.stringify(drawn) === JSON.stringify(want),
    `the two shapes are drawn (${drawn.join(' ')})`);
  await page.screenshot({ path: path.join(artifactDir, 'page.png') });
  console.log(`     screenshot: ${path.join(artifactDir, 'page.png')}`);

  // A visit later: the session's files are still there, and Ctrl-C ends a run that waits.
  started = Date.now();
  await page.reload();
  await page.waitForSelector('body[data-state="running"]');
  const kept = await page.$$eval('#files button[data-file]', (buttons) => buttons.map((b) => b.dataset.file));
  check(JSON.stringify(kept.sort()) === JSON.stringify(expected), `after a reload the session still holds ${kept.join(', ')}`);
  await page.click('#terminal');
  await page.keyboard.press('Control+C');
  await page.waitForSelector('body[data-exit-status]');
  const interrupted = await page.getAttribute('body', 'data-exit-status');
  check(interrupted === '255', `Ctrl-C ends the waiting run with status ${interrupted}`);
  // A source text brought in through the file picker joins the session's files.
  const sample = path.join(path.dirname(scriptPath), 'sample.wri');
  await page.setInputFiles('#picker', sample);
  await page.waitForSelector('#files button[data-file="sample.wri"]');
  check(true, 'a text brought in through the file picker is offered among the session\'s files');
  // A shape file dropped on the page comes back as the same bytes in its download.
  const dropped = fs.readFileSync(path.join(nativeDir, expected[0]));
  const dataTransfer = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'DROPPED.SHP'));
    return transfer;
  }, Array.from(dropped));
  await page.dispatchEvent('body', 'drop', { dataTransfer });
  await page.waitForSelector('#files button[data-file="DROPPED.SHP"]');
  const [back] = await Promise.all([
    page.waitForEvent('download'),
    page.click('#files button[data-file="DROPPED.SHP"]'),
  ]);
  check(Buffer.compare(fs.readFileSync(await back.path()), dropped) === 0,
    'a shape file dropped on the page is offered back with the same bytes');
  // The manual is one click away, rendered.
  await page.click('#manual');
  const manual = await context.waitForEvent('page');
  await manual.waitForSelector('#page h1');
  const title = await manual.textContent('#page h1');
  check(title.trim().length > 0, `the manual opens at "${title.trim()}"`);
  check(pageErrors.length === 0, `no error on the page ${pageErrors.join('; ')}`);
} catch (error) {
  // A wait that ran out: the page as it stood is kept beside the screenshot.
  console.error(`FAIL: ${error.message}`);
  failures++;
  if (page) await page.screenshot({ path: path.join(artifactDir, 'failure.png') }).catch(() => {});
} finally {
  await context.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  clearTimeout(deadline);
}
console.log(failures === 0 ? 'PASS' : `${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
