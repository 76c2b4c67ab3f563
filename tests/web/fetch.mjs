// Runs the fetch client's check page (fetch/FetchCheck.cpp) in headless Chromium and checks each case
// it prints. Usage: node fetch.mjs CHECK_FOLDER     Exit: 0 passed, 1 failed.
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const expected = {
  'main-thread': (c) => c.status === 0 && c.error.includes('main thread'),
  'whole': (c) => c.status === 200 && c.ok === 1 && c.bytes > 0 && c.error === '',
  'too-large': (c) => c.status === 200 && c.ok === 0 && c.error.includes('larger than 10 bytes'),
  'post-404': (c) => c.status === 404 && c.ok === 0 && c.error === '',
  'no-server': (c) => c.status === 0 && c.ok === 0 && c.error !== '',
};

const server = await serve(process.argv[2], 0);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run'],
});
let failed = false;
try {
  const page = await browser.newPage();
  const cases = {};
  let done = false;
  page.on('console', (message) => {
    const text = message.text();
    const match = /^case (\S+) status=(\d+) ok=(\d) bytes=(\d+) error=(.*)$/.exec(text);
    if (match) cases[match[1]] = {status: +match[2], ok: +match[3], bytes: +match[4], error: match[5]};
    if (text === 'done') done = true;
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  const end = Date.now() + 30000;
  while (!done && Date.now() < end) await page.waitForTimeout(100);
  for (const [name, check] of Object.entries(expected)) {
    const got = cases[name];
    const good = got !== undefined && check(got);
    if (!good) failed = true;
    console.log(`${good ? 'ok' : 'FAILED'}: ${name} ${JSON.stringify(got)}`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
