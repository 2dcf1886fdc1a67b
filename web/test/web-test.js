// Plays the web build as a phone player would, in the system's headless Chromium under phone
// emulation (844x390 CSS pixels at 2x, touch): taps from the logo into a battle, holds both sticks
// with two fingers, checks that the ship moves and the score rises, reloads and checks that the
// saved wave survived, goes through the options screen (screen shake, fullscreen), shares the
// pause popup's screenshot, and saves screenshots of the logo, the menu, the options and the battle.
// Usage: node web-test.js URL OUTDIR   (prints the figures; exits non-zero on a failure)
"use strict";
const path = require("path");
const fs = require("fs");
const puppeteer = require(path.join(process.env.ZELVANE_WEB_NODE || ".", "node_modules", "puppeteer-core"));

const [url, outDir] = process.argv.slice(2);
const PHONE = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(message) {
  console.error("web-test: FAIL: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

async function stats(page) {
  const text = await page.evaluate(() =>
    window.Module && Module.calledRun ? UTF8ToString(Module._zelvane_stats()) : "{}");
  return JSON.parse(text);
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = {};
  while (Date.now() < end) {
    s = await stats(page);
    if (test(s)) return s;
    await sleep(250);
  }
  fail(what + " within " + seconds + " s (last figures: " + JSON.stringify(s) + ")");
}

// Canvas pixels to the page's CSS pixels.
const toCss = (s, p) => ({ x: p[0] * PHONE.width / s.frame_w, y: p[1] * PHONE.height / s.frame_h });

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(cdp, p) {
  await touch(cdp, "touchStart", [{ ...p, id: 1 }]);
  await sleep(80);
  await touch(cdp, "touchEnd", []);
}

async function openPage(browser) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => console.error("page error: " + e.message));
  page.on("console", (m) => { if (/zelvane:|cannot|error/i.test(m.text())) console.log("page: " + m.text()); });
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel) Mobile Safari/537.36" });
  const started = Date.now();
  await page.goto(url, { waitUntil: "load", timeout: 120000 });
  const s = await waitFor(page, "the game's first frames", (s) => s.drawn > 5, 120);
  console.log(`web-test: page loaded and drawing after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return { page, cdp: await page.createCDPSession(), first: s };
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(outDir, "profile-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.ZELVANE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
           "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--no-default-browser-check"],
  });
  try {
    let { page, cdp } = await openPage(browser);
    // The logo: the start picture, a JPEG in the page's data.
    await page.screenshot({ path: path.join(outDir, "logo.png") });

    // The logo gives way to the menu by itself.
    const menu = await waitFor(page, "the menu's New Start button", (s) => s.targets && s.targets.new_start, 60);
    // A fresh browser profile: nothing saved yet, so a wave seen after the reload was saved by this play.
    if (menu.saved_wave !== "") fail(`a fresh profile already has a saved wave "${menu.saved_wave}"`);
    await sleep(1500);
    await page.screenshot({ path: path.join(outDir, "menu.png") });
    // The menu's song is an MP3: playing, it was decoded by the page's mixer.
    if (!(await stats(page)).music) fail("no music plays on the menu (its MP3 not decoded?)");
    console.log("web-test: the menu's MP3 song plays");

    // The options screen from the gear: screen shake is the game's own, fullscreen the browser's
    // (asked for from the tap), integer scaling not available in a page.
    const pageFullscreen = () => page.evaluate(() => !!document.fullscreenElement);
    let o = await waitFor(page, "the menu's gear", (s) => s.targets.gear, 10);
    await tap(cdp, toCss(o, o.targets.gear));
    o = await waitFor(page, "the options screen", (s) => s.options && s.options.at.screen_shake && s.options.at.back, 10);
    if (o.options.shown.integer_scale !== "-" || o.options.at.integer_scale)
      fail("integer scaling is offered in the page: " + JSON.stringify(o.options));
    if (!o.options_in_force.screen_shake || o.options.shown.screen_shake !== "ON") fail("screen shake is not on by default");
    await tap(cdp, toCss(o, o.options.at.screen_shake));
    o = await waitFor(page, "screen shake off", (s) => s.options && !s.options_in_force.screen_shake, 10);
    if (o.options.shown.screen_shake !== "OFF") fail("the screen shake button shows " + o.options.shown.screen_shake);
    await tap(cdp, toCss(o, o.options.at.screen_shake));
    o = await waitFor(page, "screen shake on again", (s) => s.options && s.options_in_force.screen_shake, 10);
    if (await pageFullscreen()) fail("the page is fullscreen before it was asked");
    await tap(cdp, toCss(o, o.options.at.fullscreen));
    o = await waitFor(page, "the fullscreen option on", (s) => s.options && s.options_in_force.fullscreen, 10);
    for (let i = 0; i < 20 && !(await pageFullscreen()); i++) await sleep(100);
    if (!(await pageFullscreen())) fail("the fullscreen option did not take the page fullscreen");
    await sleep(500);
    await page.screenshot({ path: path.join(outDir, "options.png") });
    o = await waitFor(page, "the options screen in fullscreen", (s) => s.options && s.options.at.fullscreen, 10);
    await tap(cdp, toCss(o, o.options.at.fullscreen));
    for (let i = 0; i < 20 && (await pageFullscreen()); i++) await sleep(100);
    if (await pageFullscreen()) fail("the fullscreen option did not leave fullscreen");
    o = await waitFor(page, "the options screen after fullscreen", (s) => s.options && s.options.at.back, 10);
    await tap(cdp, toCss(o, o.options.at.back));
    await waitFor(page, "the options screen closed", (s) => !s.options && s.targets.new_start, 10);
    console.log("web-test: options: screen shake off and on, fullscreen on and off through the browser, integer scaling not offered");

    // Taps into a battle: New Start, its question if asked, then the start scene's Start.
    let s = await stats(page);
    const end = Date.now() + 90000;
    while (!s.in_game && Date.now() < end) {
      const t = s.targets || {};
      const next = t.confirm || t.start || t.new_start;
      if (next) {
        await tap(cdp, toCss(s, next));
        await sleep(1500);
      } else {
        await sleep(300);
      }
      s = await stats(page);
    }
    if (!s.in_game) fail("taps did not reach a battle: " + JSON.stringify(s));
    console.log("web-test: in a battle by taps");
    s = await waitFor(page, "both sticks on screen", (s) => s.targets.move && s.targets.aim && s.ship_in_arena, 30);

    // Two fingers: the left one drags the move stick round in a circle, the right one sweeps
    // the aim stick round, both held at once.
    const move = toCss(s, s.targets.move), aim = toCss(s, s.targets.aim);
    // The camera follows the ship: how far it went shows against the arena, not the canvas.
    const shipBefore = s.ship_in_arena;
    const scoreBefore = s.score;
    const at = (c, r, a) => ({ x: c.x + r * Math.cos(a), y: c.y + r * Math.sin(a) });
    await touch(cdp, "touchStart", [{ ...move, id: 11 }, { ...aim, id: 12 }]);
    let moved = 0, scored = false, step = 0;
    const fightEnd = Date.now() + 60000;
    while (Date.now() < fightEnd) {
      step += 1;
      await touch(cdp, "touchMove", [{ ...at(move, 30, step * 0.05), id: 11 }, { ...at(aim, 30, -step * 0.21), id: 12 }]);
      await sleep(50);
      if (step % 10 === 0) {
        s = await stats(page);
        if (s.ship_in_arena && shipBefore)
          moved = Math.max(moved, Math.hypot(s.ship_in_arena[0] - shipBefore[0], s.ship_in_arena[1] - shipBefore[1]));
        if (s.score > scoreBefore && moved > 20 && s.saved_wave) { scored = true; break; }
      }
    }
    // The battle's frame time: the host takes the medians over the frames drawn in battle.
    const battle = await stats(page);
    await page.screenshot({ path: path.join(outDir, "battle.png") });
    await touch(cdp, "touchEnd", []);

    // The page is a game surface: long presses, drags and selections do nothing to it.
    const surface = await page.evaluate(() => ({
      contextMenu: document.getElementById("canvas").dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true })),
      touchAction: getComputedStyle(document.body).touchAction,
      userSelect: getComputedStyle(document.body).userSelect,
      scroll: [window.scrollX, window.scrollY],
    }));
    if (surface.contextMenu) fail("a long press would open the context menu");
    if (surface.touchAction !== "none" || surface.userSelect !== "none") fail("the page can pan, zoom or select: " + JSON.stringify(surface));
    if (surface.scroll[0] !== 0 || surface.scroll[1] !== 0) fail("the fingers scrolled the page: " + JSON.stringify(surface.scroll));

    // The pause popup's share button hands the player the screenshot: the browser's share sheet
    // where it has one, else a download of the JPEG.
    const downloads = path.join(outDir, "downloads");
    fs.rmSync(downloads, { recursive: true, force: true });
    fs.mkdirSync(downloads, { recursive: true });
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    s = await waitFor(page, "the pause button", (s) => s.targets.pause, 10);
    await tap(cdp, toCss(s, s.targets.pause));
    s = await waitFor(page, "the pause popup's share button", (s) => s.targets.pause_share, 10);
    const shared = new Promise((resolve) => {
      const seen = (m) => { if (/zelvane: screenshot for .* downloaded/.test(m.text())) { page.off("console", seen); resolve(); } };
      page.on("console", seen);
    });
    const sheet = await page.evaluate(() => !!(navigator.canShare && navigator.share));
    await tap(cdp, toCss(s, s.targets.pause_share));
    if (sheet) {
      console.log("web-test: share: this browser has a share sheet; the download path is not taken");
    } else {
      await Promise.race([shared, sleep(10000)]);
      const shot = path.join(downloads, "zelvane.jpg");
      for (let i = 0; i < 50 && !fs.existsSync(shot); i++) await sleep(100);
      if (!fs.existsSync(shot)) fail("the share button downloaded no screenshot");
      const jpeg = fs.readFileSync(shot);
      if (jpeg.length < 1000 || jpeg[0] !== 0xff || jpeg[1] !== 0xd8) fail(`the shared screenshot is no JPEG (${jpeg.length} bytes)`);
      console.log(`web-test: share: the pause popup's share button downloaded the screenshot (${jpeg.length} bytes)`);
    }
    s = await waitFor(page, "the pause popup's Resume", (s) => s.targets.pause_resume, 10);
    await tap(cdp, toCss(s, s.targets.pause_resume));
    s = await waitFor(page, "the battle again after Resume", (s) => s.in_game && !s.targets.pause_resume && s.targets.pause, 10);

    // Losing focus sends the game to the background as on a phone; focus brings it back.
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    const away = await stats(page);
    const turnsAway = away.turns, scoreAway = away.score;
    await sleep(1500);
    const still = await stats(page);
    if (!still.background) fail("the game did not go to the background when the page lost focus");
    if (still.score !== scoreAway) fail("the battle went on in the background");
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await sleep(300);
    if ((await stats(page)).background) fail("the game did not come back when the page regained focus");
    console.log(`web-test: background on blur (${still.turns - turnsAway} frames drawn meanwhile, score held), back on focus`);
    console.log(`web-test: ship moved ${moved.toFixed(0)} px, score ${scoreBefore} -> ${s.score}, wave ${s.wave}, saved wave "${s.saved_wave}"`);
    if (moved <= 20) fail("the ship did not move under the move finger");
    if (!(s.score > scoreBefore)) fail("the score did not rise while firing");
    if (!s.saved_wave) fail("no wave was saved");
    const timing = await stats(page);
    console.log(`web-test: battle frame time in headless Chromium (software WebGL), median of ${battle.recent_frames} ` +
                `battle frames: work ${battle.work_ms_median.toFixed(2)} ms, ${battle.interval_ms_median.toFixed(1)} ms between frames`);
    console.log(`web-test: whole run: work ${timing.work_ms_mean.toFixed(2)} ms mean, ` +
                `${timing.work_ms_max.toFixed(1)} ms max; ${timing.interval_ms_mean.toFixed(1)} ms between frames over ${timing.turns} frames`);
    if (!(battle.recent_frames > 0 && battle.work_ms_median > 0)) fail("no frame time measured in the battle");

    // Held upright, the phone is asked to turn and the game waits; turned back, it goes on.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await sleep(500);
    const upright = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    if (upright === "none") fail("no notice to turn the phone when held upright");
    if (!(await stats(page)).background) fail("the game went on with the phone upright");
    await page.screenshot({ path: path.join(outDir, "upright.png") });
    await page.setViewport(PHONE);
    await sleep(500);
    if ((await stats(page)).background) fail("the game did not come back when the phone was turned back");
    console.log("web-test: upright: the turn-your-phone notice and the game waits; landscape again: it goes on");

    // A reload (the browser's storage kept) still knows the saved wave.
    const savedWave = s.saved_wave;
    await sleep(1000);
    await page.close();
    ({ page, cdp } = await openPage(browser));
    s = await waitFor(page, "the saved wave after the reload", (s) => s.saved_wave !== undefined && s.drawn > 5, 30);
    console.log(`web-test: after the reload the saved wave is "${s.saved_wave}"`);
    if (s.saved_wave !== savedWave) fail(`the saved wave was "${savedWave}" before the reload and "${s.saved_wave}" after`);
    console.log("web-test: passed");
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  if (!process.exitCode) console.error("web-test: FAIL: " + (e && e.stack || e));
  process.exitCode = 1;
});
