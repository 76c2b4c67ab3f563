// The web page's test: serves the built page on loopback, opens it in headless Chromium as a phone
// (390x844, touch), plays the first level by touch (dodging as the bot does, by the page's probe),
// reloads, and checks that the level and the coins survived. With SHOTS set it saves a screenshot of
// each screen there, and it reports the first frame's time and the frame rate in a frenzy.
// Usage: node play.mjs PAGE_FOLDER [SAVE_COPY]   Exit: 0 passed, 1 failed.
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const pageFolder = process.argv[2];
// Where to copy the page's save file, so the desktop build can read it back (--dump-save).
const saveCopy = process.argv[3] || '';
const shots = process.env.SHOTS || '';
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const flags = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run', '--enable-unsafe-swiftshader'];

function fail(message) {
  throw new Error(message);
}

class Phone {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = false;
  }
  async probe() {
    return JSON.parse(await this.page.evaluate(() => Module.UTF8ToString(Module._tarnwick_probe())));
  }
  async waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      let state = {};
      try {
        state = await this.probe();
      } catch {
        // The page is still loading.
      }
      if (test(state)) return state;
      if (Date.now() > end) fail(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
      await this.page.waitForTimeout(50);
    }
  }
  async touch(type, x = 195, y = 560) {
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  }
  async hold(on) {
    if (on === this.down) return;
    this.down = on;
    await this.touch(on ? 'touchStart' : 'touchEnd');
  }
  async tap(x, y) {
    await this.hold(false);
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', x, y);
  }
  async press(name) {
    const state = await this.waitFor(`the ${name} button`, (s) => (s.buttons || []).some((b) => b.name === name), 10);
    const button = state.buttons.find((b) => b.name === name);
    await this.tap(button.x, button.y);
  }
  async shot(name) {
    if (shots) await this.page.screenshot({path: join(shots, `${name}.png`)});
  }
}

// The page's own frame callbacks, counted from the start of each load.
function countFrames() {
  window.tarnwickFrameTimes = [];
  const tick = (now) => {
    window.tarnwickFrameTimes.push(now);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// Frames per second the page drew between two of its clock's readings.
async function frameRate(page, from, to) {
  return page.evaluate(([a, b]) => {
    const frames = window.tarnwickFrameTimes.filter((t) => t >= a && t <= b).length;
    return b > a ? (frames * 1000) / (b - a) : 0;
  }, [from, to]);
}

// Plays until the claim panel: the finger down while the probe says no obstacle is near the knife.
// A death is answered with the restart button. Returns how many deaths it took.
async function playLevel(phone, report) {
  let deaths = 0;
  let frenzyStart = null;
  const end = Date.now() + 180 * 1000;
  for (;;) {
    if (Date.now() > end) fail('the level was not passed within three minutes');
    const s = await phone.probe();
    if (s.panels && s.panels.claim) break;
    if (s.state === 2) {
      await phone.hold(false);
      deaths++;
      await phone.page.waitForTimeout(1200);
      await phone.press('RestartButton');
      await phone.waitFor('a new attempt', (t) => t.state !== 2, 10);
      continue;
    }
    const peeling = s.state === 1;
    await phone.hold(peeling && !s.danger);
    // About a frame between looks: often enough to dodge, rarely enough to leave the page its time.
    await phone.page.waitForTimeout(12);
    // The frenzy's frame rate, from its first probe to its last.
    if (s.frenzy && frenzyStart === null) frenzyStart = await phone.page.evaluate(() => performance.now());
    if (s.frenzy) report.frenzyMainThreadMs = Math.max(report.frenzyMainThreadMs || 0, s.frameMs);
    if (s.frenzy) report.frenzyPixels = s.pixels;
    if (!s.frenzy && frenzyStart !== null) {
      const end = await phone.page.evaluate(() => performance.now());
      report.frenzyFps = Math.min(report.frenzyFps || Infinity, await frameRate(phone.page, frenzyStart, end));
      frenzyStart = null;
    }
    if (peeling && !report.peelShot && !s.danger) {
      report.peelShot = true;
      await phone.page.waitForTimeout(700);
      await phone.shot('peeling');
    }
  }
  await phone.hold(false);
  return deaths;
}

async function run(url, profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: flags,
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    const phone = new Phone(page, await context.newCDPSession(page));
    await page.addInitScript(countFrames);
    const report = {};
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.tarnwickFirstFrameMs, null, {timeout: 30000});
    report.firstFrameMs = await page.evaluate(() => Module.tarnwickFirstFrameMs);
    const start = await phone.waitFor('the game scene', (s) => s.scene === 'Game' && s.state !== undefined, 30);
    if (start.level !== 0 || start.coins !== 0) fail(`a fresh profile starts at level ${start.level}, ${start.coins} coins`);
    await page.waitForTimeout(500);
    await phone.shot('menu');

    await phone.press('SettingsButton');
    await phone.waitFor('the settings', (s) => s.panels && s.panels.settings, 5);
    await page.waitForTimeout(500);
    await phone.shot('settings');
    await phone.press('CloseButton');
    await phone.waitFor('the settings to close', (s) => s.panels && !s.panels.settings, 5);

    report.deaths = await playLevel(phone, report);
    await phone.waitFor('the reward on the claim panel', (s) => s.claimReady, 15);
    await page.waitForTimeout(300);
    await phone.shot('claim');
    const before = await phone.probe();
    await phone.press('Claim');
    const claimed = await phone.waitFor('the next level', (s) => s.level === 1 && !s.panels.claim, 20);
    if (claimed.coins <= 0) fail(`no coins after the claim: ${claimed.coins}`);
    // The claim's save reaches the browser's storage a frame or two later.
    await phone.waitFor('the save to reach storage', (s) => s.syncs > before.syncs, 10);
    await page.waitForTimeout(1000);
    report.coins = (await phone.probe()).coins;

    await phone.press('ShopButton');
    await phone.waitFor('the shop', (s) => s.panels.shop, 5);
    await page.waitForTimeout(700);
    await phone.shot('shop');
    await phone.press('CloseButton');
    await phone.waitFor('the shop to close', (s) => !s.panels.shop, 5);
    await page.waitForTimeout(500);

    // A death on purpose: the finger held down through the obstacle, then the restart button.
    await phone.hold(true);
    await phone.waitFor('a death', (s) => s.state === 2, 60);
    await phone.hold(false);
    await page.waitForTimeout(800);
    await phone.shot('death');
    await phone.press('RestartButton');
    await phone.waitFor('the level to start again', (s) => s.state !== 2 && s.level === 1, 10);
    await page.waitForTimeout(500);

    await page.reload();
    const after = await phone.waitFor('the game after the reload', (s) => s.scene === 'Game' && s.state !== undefined, 30);
    if (after.level !== 1 || after.coins !== report.coins)
      fail(`after the reload: level ${after.level}, ${after.coins} coins; expected level 1, ${report.coins} coins`);
    await page.waitForTimeout(500);
    await phone.shot('after-reload');
    report.save = await page.evaluate(() => Array.from(FS.readFile('/persist/mirelake.vesk')));
    return {phone, report, context};
  } catch (error) {
    await context.close();
    throw error;
  }
}

async function main() {
  if (!pageFolder) fail('usage: node play.mjs PAGE_FOLDER');
  if (shots) mkdirSync(shots, {recursive: true});
  const server = await serve(pageFolder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'tarnwick-web-'));
  try {
    const {report, context} = await run(url, profile);
    await context.close();
    const save = Buffer.from(report.save);
    delete report.save;
    if (saveCopy) writeFileSync(saveCopy, save);
    console.log(`passed: ${JSON.stringify(report)}; the save is ${save.length} bytes`);
  } finally {
    server.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

main().then(() => process.exit(0), (error) => {
  console.log(`FAILED: ${error.message}`);
  process.exit(1);
});
