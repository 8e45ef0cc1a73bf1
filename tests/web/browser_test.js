// The browser build played as a phone or tablet in landscape with touch, in one engine (browser.js):
//   node browser_test.js CASE chromium|firefox|webkit
//   touch       real touches: consent -> car carousel -> a car -> the dirt drive
//   aim      touches land where the finger is on a canvas drawn smaller, at both shapes
//   script   a scenario script through ?script=, its dump and result on the console
//   reload   settings written in one visit are there in the next
//   garage   a car washed and kept in the garage is still there in the next visit
//   tabs     a second tab waits until the first one is closed (not in webkit: one window at a time)
//   origin   every request goes to the page's own origin; offline after one visit
//   downloads a first visit downloads each file once, a next one nothing unchanged, a new build its changes
//   texts    the page's own texts in the browser's language
//   safe-area buttons keep clear of the page's safe area
//   sound    the first touch starts the sound, a hidden tab stops it; no autoplay warning on a return
//   no-webgl a browser without WebGL shows the page for grown-ups in their language
//   context  a lost WebGL context that comes back restores the game where it was; one that does not
//            shows the page for grown-ups
//   privacy  the parental gate's right answer opens the game's own privacy page, in the page's language
//   parents  the parents' corner: through the held button and the gate, a kept car's picture downloaded,
//            a volume and a language chosen and there again in the next visit
// Exits 77 (a skip for CTest) when the machine has not that browser, its driver or the browser build.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const b = require("./browser.js");

const name = process.argv[2];
const engine = b.engineOf(process.argv[3]);

// A server root of its own: the build's files plus this test's scenario scripts under /scripts/.
function siteWithScripts(scripts) {
  const dir = b.siteFolder();
  fs.mkdirSync(path.join(dir, "scripts"));
  for (const [name, body] of Object.entries(scripts)) fs.writeFileSync(path.join(dir, "scripts", name), body);
  return dir;
}

async function withServer(root, fn) {
  const server = await b.serve(engine, root || undefined);
  try {
    return await fn(server.url);
  } finally {
    server.stop();
  }
}

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// The page's own share of the viewport: taps go to where the game draws, as fractions of the canvas.
async function tap(page, fx, fy) {
  await page.tap(fx * b.phone.width, fy * b.phone.height);
}

async function touchCase() {
  await withServer(null, async (url) => {
    const browser = await b.launch(engine);
    try {
      const page = await browser.open(url + "?fresh=1"), log = page.log;
      await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
      // The fingers arrive as touch events (webkit's as mouse presses: see browser.js).
      await page.evaluate((kind) => {
        window.fingers = 0;
        addEventListener(kind, () => window.fingers++, true);
      }, engine === "webkit" ? "mousedown" : "touchstart");
      // A loaded machine may still show the screen before when a touch comes: each step taps again
      // until the game answers, and only where a second tap does no harm.
      const tapUntil = async (fx, fy, line, from, waitMs, tries) => {
        for (let i = 1; ; i++) {
          await tap(page, fx, fy);
          try {
            return await b.waitForLine(log, line, waitMs, from);
          } catch (e) {
            if (i === tries) throw e;
          }
        }
      };
      // The consent panel comes first; its Accept button is left of the middle, low on the card. The
      // answer lets the ads load.
      await tapUntil(0.37, 0.70, "Loading app open ad.", 0, 4000, 8);
      // The splash moves on 3 s after the answer; the title screen's big play button uncovers the
      // carousel, which rolls its first car in to the middle. The car there is chosen with a tap on it,
      // and an interstitial shows 4 s later. (Where the title was still coming, the car's tap finds it;
      // on the carousel the play button's place is the car's.)
      const beforePlay = log.length;
      await b.waitForLine(log, "enter colidr func", 20000);
      for (let i = 1; ; i++) {
        await tap(page, 0.5, 0.70);
        await b.sleep(2500);
        await tap(page, 0.5, 0.5);
        try {
          await b.waitForLine(log, "Showing interstitial ad.", 20000, beforePlay);
          break;
        } catch (e) {
          if (i === 3) throw e;
        }
      }
      await b.waitForLine(log, "Interstitial ad full screen content opened.", 20000, beforePlay);
      await b.sleep(1500);
      await tapUntil(0.755, 0.22, "Interstitial ad full screen content closed.", beforePlay, 8000, 3);  // the ad's close button
      // The dirt drive: the pedal (bottom left) held with a finger races the car; it stops when let go.
      await b.sleep(1500);
      await page.hold(0.11 * b.phone.width, 0.77 * b.phone.height, 2000);
      await b.waitForLine(log, "[debug] race", 5000, beforePlay);
      await b.waitForLine(log, /Active car index:\d/, 15000, beforePlay);
      const fingers = await page.evaluate(() => window.fingers);
      check(fingers >= 4, `${fingers} touches reached the page`);
      // A touch the system takes away (a call, a gesture) ends quietly: touchcancel cannot be cancelled.
      if (b.only(engine, "chromium", "only chromium sends a touch the system cancels (over CDP)")) {
        const cdp = await page.raw.target().createCDPSession();
        const px = Math.round(0.11 * b.phone.width), py = Math.round(0.77 * b.phone.height);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: px, y: py }] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
        await b.sleep(500);
        const cancelNoise = log.filter((l) => l.includes("Ignored attempt to cancel"));
        check(cancelNoise.length === 0, "a cancelled touch was asked to be cancelled:\n  " + cancelNoise.join("\n  "));
      }
      const errors = log.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]"));
      check(errors.length === 0, "errors on the console:\n  " + errors.join("\n  "));
    } finally {
      await browser.close();
    }
  });
}

// Touches land where the finger is on a canvas drawn smaller than the game's screen (software WebGL
// draws fewer pixels, the browser scales them up), at both shapes: just outside the consent panel's
// Accept button a touch misses it, just inside its far corner it answers. With full-size=1 the canvas
// holds the whole screen.
async function aimCase() {
  const site = siteWithScripts({ "aim.txt": "frames 2\nexpect-scene ConsentScene\ndump aim\nwait 3\ndump missed\nwait 6\n" +
                                            "expect-pref AppConstant 1\n",
                                 "full.txt": "frames 30\ndump full\n" });
  const dumped = (log, name) => JSON.parse(log.find((l) => l.startsWith(`dump ${name} {`)).slice(`dump ${name} `.length));
  const canvasSize = (page) => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await withServer(site, async (url) => {
    for (const [shape, viewport] of Object.entries(b.shapes)) {
      const browser = await b.launch(engine, { scale: Math.round(viewport.deviceScaleFactor) });
      try {
        const page = await browser.open(url + "?fresh=1&script=scripts/aim.txt", { viewport }), log = page.log;
        await b.waitForLine(log, "dump aim {", 60000);
        const aim = dumped(log, "aim");
        const [w, h] = aim.screen;
        const canvas = await canvasSize(page);
        // WebKit names every device "Apple GPU": its canvas is drawn smaller only once frames stay slow.
        if (canvas[0] >= w && engine === "webkit") console.log(`(${shape}: webkit draws the whole ${w} x ${h} here)`);
        else check(canvas[0] < w && canvas[1] < h, `${shape}: the canvas holds ${canvas} pixels, the screen is ${w} x ${h}`);
        const accept = aim.objects.find((o) => o.path === "Canvas/Eula/Card/Accept").rect;
        // Screen pixels (from the bottom left) to the page's CSS pixels.
        const css = (x, y) => [Math.round(x * viewport.width / w), Math.round((h - y) * viewport.height / h)];
        const [left, top] = css(accept[0], accept[1] + accept[3]);
        const [right, bottom] = css(accept[0] + accept[2], accept[1]);
        await page.tap(left - 3, Math.round((top + bottom) / 2));
        await page.tap(Math.round((left + right) / 2), top - 3);
        await b.waitForLine(log, "dump missed {", 30000);
        check(!("AppConstant" in dumped(log, "missed").prefs), `${shape}: a touch beside the Accept button answered it`);
        await page.tap(right - 3, bottom - 3);
        const end = log[await b.waitForLine(log, /^scenario (passed|failed):/, 30000)];
        check(end.startsWith("scenario passed:"), `${shape}: a touch just inside the Accept button missed it: ${end}`);
        await page.close();  // one tab at a time plays on the site's storage
        if (shape === "phone") {
          const full = await browser.open(url + "?fresh=1&full-size=1&script=scripts/full.txt", { viewport });
          // Drawn whole, a software-WebGL webkit makes a few frames a second: give its 30 frames time.
          await b.waitForLine(full.log, "dump full {", 150000);
          const sizes = await canvasSize(full);
          check(String(sizes) === String(dumped(full.log, "full").screen), "with full-size=1 the canvas holds " + sizes);
        }
      } finally {
        await browser.close();
      }
    }
  });
}

async function scriptCase() {
  const script = [
    "# From the consent panel to the car carousel on the page's own frame clock.",
    "frames 2",
    "expect-scene ConsentScene",
    "tap-object Canvas/Eula/Card/Accept",
    "expect-pref AppConstant 1",
    "wait 3.2",
    "expect-scene CarSelectionScene1",
    "dump title",
    "screenshot title.png",
    "",
  ].join("\n");
  const failing = "frames 2\nexpect-scene CarWashingscene\n";
  const site = siteWithScripts({ "to-carousel.txt": script, "wrong-scene.txt": failing });
  await withServer(site, async (url) => {
    const browser = await b.launch(engine);
    try {
      // One tab at a time plays: each visit closes its tab before the next one opens.
      let page = await browser.open(url + "?fresh=1&seed=7&script=scripts/to-carousel.txt"), log = page.log;
      const end = await b.waitForLine(log, /^scenario (passed|failed):/, 60000);
      check(log[end] === "scenario passed: /scripts/to-carousel.txt", "the scenario did not pass: " + log[end] +
            "\n  " + log.slice(-10).join("\n  "));
      const dump = log.find((l) => l.startsWith("dump title {"));
      check(dump, "no 'dump title {json}' line on the console");
      const json = JSON.parse(dump.slice("dump title ".length));
      check(JSON.stringify(json).includes("CarSelectionScene1"), "the dump does not show the carousel scene");

      await page.close();
      page = await browser.open(url + "?fresh=1&script=scripts/wrong-scene.txt");
      log = page.log;
      const line = log[await b.waitForLine(log, /^scenario (passed|failed):/, 60000)];
      check(line.startsWith("scenario failed:") && line.includes("CarWashingscene"), "a wrong scene passed: " + line);

      await page.close();
      page = await browser.open(url + "?fresh=1&script=scripts/none.txt");
      log = page.log;
      await b.waitForLine(log, /^scenario failed: \/scripts\/none\.txt: cannot fetch the script/, 30000);
      await page.close();
      log = (await browser.open(url + "?script=" + encodeURIComponent("http://localhost:9/x.txt"))).log;
      await b.waitForLine(log, "not on this site; ignored", 30000);
    } finally {
      await browser.close();
    }
  });
}

async function reloadCase() {
  // Two launches of the same browser profile: the second visit finds what the first one stored.
  const profile = b.tempFolder("profile-");
  const first = [
    "frames 2",
    "expect-scene ConsentScene",
    "tap-object Canvas/Eula/Card/Decline",
    "expect-pref AppConstant 1",
    "expect-pref AppConstant.npa 1",
    "wait 3.2",
    "expect-scene CarSelectionScene1",
    "",
  ].join("\n");
  const second = [
    "# Consent was answered in the first visit: no panel, the splash moves on by itself.",
    "frames 2",
    "expect-pref AppConstant 1",
    "expect-pref AppConstant.npa 1",
    "expect-active Canvas/Eula false",
    "",
  ].join("\n");
  const fresh = "frames 2\nexpect-active Canvas/Eula true\n";
  const site = siteWithScripts({ "first.txt": first, "second.txt": second, "fresh.txt": fresh });
  await withServer(site, async (url) => {
    for (const [query, name] of [["?fresh=1&script=scripts/first.txt", "first"],
                                 ["?script=scripts/second.txt", "second"],
                                 ["?fresh=1&script=scripts/fresh.txt", "fresh"]]) {
      const browser = await b.launch(engine, { profile });
      try {
        const page = await browser.open(url + query), log = page.log;
        const line = log[await b.waitForLine(log, /^scenario (passed|failed):/, 60000)];
        check(line.startsWith("scenario passed:"), `visit '${name}': ${line}\n  ` + log.slice(-10).join("\n  "));
        await page.evaluate(() => Module.carwashStored());
      } finally {
        await browser.close();
      }
    }
  });
}

// The files the page has copied out to IndexedDB (the settings folder's store).
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/settings");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String));
      keys.onerror = () => reject(keys.error);
    };
  }));
}

// The garage is written beside the settings, a slice a frame: the finished save alone (no settings
// write, no hidden tab) must bring the car to lasting storage.
async function garageCase() {
  const profile = b.tempFolder("profile-");
  const wash = b.scenarioSteps("garage_two_washes.txt", "expect-scene Lastscene") + [
    "# the hand-off keeps the car; its pictures are composed and written over the next frames",
    "frames 150",
    "expect-log Garage: kept car 0 as number 1",
    "",
  ].join("\n");
  const shelf = (cars) => [
    "wait 1.5",
    `expect-log Garage: page 1 of 1, ${cars} cars`,
    `expect-active Canvas/Shelves/Car0 ${cars > 0}`,
    `expect-active Canvas/Shelves/EmptyBay ${cars === 0}`,
    "",
  ].join("\n");
  const site = siteWithScripts({ "wash.txt": wash, "kept.txt": shelf(1), "empty.txt": shelf(0) });
  await withServer(site, async (url) => {
    for (const [query, name] of [["?fresh=1&scene=CarWashingscene&pref=AppConstant=1&script=scripts/wash.txt", "wash"],
                                 ["?scene=Garage&script=scripts/kept.txt", "the car kept"],
                                 ["?fresh=1&scene=Garage&script=scripts/empty.txt", "fresh"]]) {
      const browser = await b.launch(engine, { profile });
      try {
        const page = await browser.open(url + query, { viewport: b.tablet }), log = page.log;
        await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
        // Counts the copies out to the browser's storage from here on.
        await page.evaluate(() => {
          const sync = IDBFS.syncfs;
          window.copiesOut = 0;
          IDBFS.syncfs = function (mount, populate) {
            if (!populate) window.copiesOut++;
            return sync.apply(this, arguments);
          };
        });
        const line = log[await b.waitForLine(log, /^scenario (passed|failed):/, 240000)];
        check(line.startsWith("scenario passed:"), `visit '${name}': ${line}\n  ` + log.slice(-10).join("\n  "));
        // Closing the browser does not wait for the copy that is under way.
        await page.evaluate(() => Module.carwashStored());
        if (name === "wash") {
          // In the browser's storage already, with the tab still open and shown.
          const kept = (await storedFiles(page)).filter((f) => f.startsWith("/settings/garage/"));
          check(kept.includes("/settings/garage/000001.car"), "the kept car is not in the browser's storage: " + kept);
          // One copy for the finished car, not one for each of its files or slices.
          const copies = await page.evaluate(() => window.copiesOut);
          check(copies >= 1 && copies <= 2, `${copies} copies out to the browser's storage during the wash`);
        }
      } finally {
        await browser.close();
      }
    }
  });
}

// One tab at a time on the site's storage: a second tab says the game is open in another tab and does
// not start beside it; once the first tab is closed it starts by itself.
async function tabsCase() {
  if (engine === "webkit") {
    console.log("SKIP: webkit: the harness drives one window at a time, and this case needs two tabs open");
    process.exit(b.SKIP);
  }
  await withServer(null, async (url) => {
    const browser = await b.launch(engine);
    try {
      const first = await browser.open(url + "?fresh=1");
      await b.waitForLine(first.log, "[debug] game data:", 60000);
      const second = await browser.open(url);
      await b.waitForLine(second.log, "the game is open in another tab", 30000);
      await b.sleep(2000);
      const says = () => second.evaluate(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none");
      check(await says(), "the second tab does not say the game is open in another tab");
      check(!second.log.some((l) => l.includes("game data:")), "the second tab started beside the first");
      await first.close();
      await b.waitForLine(second.log, "[debug] game data:", 60000);
      check(!(await says()), "the second tab still says the game is open in another tab");
    } finally {
      await browser.close();
    }
  });
}

async function originCase() {
  const server = await b.serve(engine);
  const origin = new URL(server.url).origin;
  const browser = await b.launch(engine);
  try {
    const all = [];
    if (b.only(engine, "chromium", "only chromium shows the service worker's own requests (over CDP)")) {
      browser.raw.on("targetcreated", async (t) => {
        if (t.type() !== "service_worker") return;
        const session = await t.createCDPSession();
        await session.send("Network.enable");
        session.on("Network.requestWillBeSent", (e) => all.push(e.request.url));
      });
    }
    const page = await browser.open(server.url), log = page.log;
    await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await b.sleep(3000);  // the house ads, the banner and the worker's first copies
    all.push(...page.requests);
    const foreign = all.filter((u) => !u.startsWith(origin + "/") && !u.startsWith("data:") && !u.startsWith("blob:"));
    check(all.length > 5, "too few requests seen: " + all.join(" "));
    check(foreign.length === 0, "requests off the page's origin:\n  " + foreign.join("\n  "));

    // Offline after the first visit, the server gone: the service worker's copies start the game.
    server.stop();
    const before = log.length;
    await page.reload();
    await b.waitForLine(log, "[debug] renderer: WebGL", 30000, before);
  } finally {
    server.stop();
    await browser.close();
  }
}

// What the server sends for each file of its folder to a browser that takes gzip: path -> bytes.
async function servedSizes(server, folder = "") {
  const sizes = {};
  for (const f of fs.readdirSync(path.join(server.root, folder))) {
    const file = folder + f;
    if (fs.statSync(path.join(server.root, file)).isDirectory()) {   // the privacy pages' folder
      Object.assign(sizes, await servedSizes(server, file + "/"));
      continue;
    }
    const resp = await fetch(server.url + file, { method: "HEAD", headers: { "Accept-Encoding": "gzip" } });
    sizes["/" + file] = Number(resp.headers.get("content-length"));
  }
  return sizes;
}

// Asks the page until `fn` (run in it) is true.
async function until(page, fn, what, timeoutMs = 30000) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await b.sleep(250)) {
    if (await page.evaluate(fn)) return;
  }
  throw new Error(what + " within " + timeoutMs / 1000 + " s");
}

// A first visit downloads each file once and a next one nothing that has not changed: the service worker
// answers from its copies and asks only after itself. A new build comes down in the background, just
// the files that changed, and the visit after starts on it. Counted from the server's own log: it sees
// the service worker's requests as well as the page's in every engine (webkit's driver has no network
// events, and a page's Resource Timing misses the worker's own fetches).
async function downloadsCase() {
  const server = await b.serve(engine, b.siteFolder());
  const browser = await b.launch(engine);
  try {
    const served = await servedSizes(server);
    const all = Object.values(served).reduce((a, n) => a + n, 0);
    const file = (p) => (p === "/" ? "/index.html" : p.split("?")[0]);
    // A visit in a new tab, or the page of an open one loaded again.
    const visit = async (name, waitFor, again) => {
      await b.sleep(500);  // the log of the sizes asked above, or of the visit before, is in
      const from = server.sent.length;
      const page = again || await browser.open(server.url), start = again ? page.log.length : 0;
      if (again) await page.reload();
      await b.waitForLine(page.log, "[debug] renderer: WebGL", 30000, start);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => null));
      if (waitFor) {
        await waitFor(page).catch(async (e) => {
          const workers = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && {
            installing: !!r.installing, waiting: !!r.waiting, active: r.active && r.active.state,
            controlled: !!navigator.serviceWorker.controller }));
          const asked = server.sent.slice(from).map((r) => `${r.method} ${r.path} ${r.status}`).join("\n  ");
          throw new Error(`${name}: ${e.message}; the worker ${JSON.stringify(workers)}; the server answered:\n  ${asked}`);
        });
      }
      await b.sleep(1500);  // the banner, the house ads, the worker's own check of itself
      const sent = server.sent.slice(from);
      const bytes = sent.reduce((a, r) => a + r.headers + r.body, 0);
      const list = sent.map((r) => `${r.method} ${r.path} ${r.status} ${r.headers + r.body}`).join("\n  ");
      console.log(`${name}: ${bytes} bytes in ${sent.length} answers`);
      return { page, sent, bytes, list };
    };
    const downloaded = (sent) => sent.filter((r) => r.status === 200).map((r) => file(r.path));

    const first = await visit("first visit");
    const body = first.sent.reduce((a, r) => a + r.body, 0);
    // The worker's copies come out of the browser's HTTP cache (a 304 each), or for the big files, out of
    // the page's own copies. WebKitGTK's automation session keeps no HTTP cache, not even for the page
    // itself (its icon comes twice): there what the page loads before a script of its own runs (the
    // page, its styles, scripts and icons) comes down once more for the worker, a few tens of kilobytes.
    const got = downloaded(first.sent);
    const small = new Set(["/index.html", "/page.css", "/texts.js", "/page.js", "/carwash.js", "/icon.svg", "/icon-192.png",
                           "/manifest.webmanifest"]);
    const twice = got.filter((f, i) => got.indexOf(f) !== i && !(engine === "webkit" && small.has(f)));
    if (engine === "webkit") console.log("(webkit: once more for the worker: " + got.filter((f, i) => got.indexOf(f) !== i).join(" ") + ")");
    check(twice.length === 0, "downloaded twice on a first visit: " + twice.join(", ") + "\n  " + first.list);
    const again = engine === "webkit" ? [...small].reduce((a, f) => a + (served[f] || 0), 0) : 0;
    check(body <= all + again, `a first visit downloaded ${body} bytes, more than the ${all} the site serves` +
          (again ? ` and ${again} of the page's own files again` : ""));
    await first.page.close();

    const next = await visit("next visit");
    check(next.bytes < 100000, `a next visit downloaded ${next.bytes} bytes:\n  ` + next.list);
    await next.page.close();

    // A new build on the server while a game runs: one file changed, and the worker's list of them (new
    // files, not writes through the links to the build's own). The browser looks for a new worker on
    // its own on a visit and at least daily; the test asks for that look once the page runs. (WebKit,
    // when its look on a visit installs the new worker before the opening page counts as the old one's,
    // hands that page to the new build at once, which is no switch under a running game either.)
    const newBuild = async (page) => {
      const css = path.join(server.root, "page.css");
      const newCss = fs.readFileSync(css, "utf8") + "\n/* the new build */\n";
      fs.unlinkSync(css);
      fs.writeFileSync(css, newCss);
      fs.unlinkSync(path.join(server.root, "sw.js"));
      execFileSync("python3", [path.join(b.root, "platform/web/offline_files.py"),
                               path.join(b.root, "platform/web/page/sw.js"), server.root]);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => null));
      await until(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
                  "no new build came in", 90000);
    };
    const pageCss = (page) => page.evaluate(() => fetch("page.css").then((r) => r.text()));
    const fetched = await visit("a visit as the new build comes", newBuild);
    check(!(await pageCss(fetched.page)).includes("the new build"), "the new build came in under a running game");
    // (The worker itself may come twice: the visit's own look for it, and the one asked for.)
    const changed = [...new Set(downloaded(fetched.sent))].sort().join(" ");
    check(changed === "/page.css /sw.js", "the new build downloaded " + changed + ":\n  " + fetched.list);

    // The tab left open and its page loaded again: it starts on the new build, from the cache.
    const taken = await visit("the page loaded again", null, fetched.page);
    check((await pageCss(taken.page)).includes("the new build"), "the page loaded again still plays the old build");
    check(taken.bytes < 100000, `the page loaded again downloaded ${taken.bytes} bytes:\n  ` + taken.list);
    await taken.page.close();

    // Once no page of the old build is open, its copy goes: one build kept.
    const last = await visit("a visit after the tab was closed");
    check((await pageCss(last.page)).includes("the new build"), "a visit after the new build plays the old");
    await until(last.page, () => caches.keys().then((k) => k.length === 1), "more than one build kept").catch(
      async (e) => check(false, e.message + ": " + (await last.page.evaluate(() => caches.keys())).join(", ")));
  } finally {
    await browser.close();
    server.stop();
  }
}

// The page's own texts follow the language the game speaks; a language without texts keeps English. The
// game in the page reads the same compiled catalogues: its consent panel speaks that language too.
async function textsCase() {
  const headings = { de: "Hallo, liebe Eltern!", "pt-BR": "Olá, pais!" };
  const scripts = {};
  for (const [lang, heading] of Object.entries(headings))
    scripts[`heading-${lang}.txt`] = `frames 2\nexpect-text Canvas/Eula/Card/Heading ${heading}\n`;
  await withServer(siteWithScripts(scripts), async (url) => {
    const browser = await b.launch(engine);
    try {
      const upright = { ...b.phone, width: b.phone.height, height: b.phone.width, isLandscape: false };
      for (const [lang, turn, again] of [["de", "Bitte das Gerät quer halten", "Nochmal spielen"],
                                         ["pt-PT", "Rode o dispositivo para a horizontal", "Jogar outra vez"],
                                         ["pt-BR", "Vire o aparelho de lado", "Jogar de novo"],
                                         ["nl", "Turn your device sideways", "Play again"]]) {
        const page = await browser.open(url + "?lang=" + lang, { viewport: upright }), log = page.log;
        // The turn screen shows once the window has its upright size and the page plays (a page opened just
        // after another one may first wait for that one's storage lock, on the "elsewhere" screen).
        const turnVisible = () => getComputedStyle(document.getElementById("turn")).display !== "none";
        await until(page, turnVisible, `lang=${lang}: the turn-your-device screen shows on an upright phone`, 20000)
          .catch(async (e) => check(false, e.message + ": " + JSON.stringify(await page.evaluate(() => ({
            body: document.body.className, width: innerWidth, height: innerHeight })))));
        const shown = await page.evaluate(() => ({
          turn: document.querySelector("#turn .title").textContent,
          again: document.getElementById("play-again").textContent,
        }));
        check(shown.turn === turn && shown.again === again, `lang=${lang}: ${JSON.stringify(shown)}`);
        check(!log.some((l) => l.startsWith("[pageerror]")), `lang=${lang}: ` + log.join("\n  "));
        await page.close();
      }
      for (const lang of Object.keys(headings)) {
        const page = await browser.open(url + `?fresh=1&lang=${lang}&script=scripts/heading-${lang}.txt`), log = page.log;
        const end = await b.waitForLine(log, /^scenario (passed|failed):/, 60000);
        check(log[end].startsWith("scenario passed"), `lang=${lang}: the game's heading: ` + log.slice(-6).join("\n  "));
        await page.close();
      }
    } finally {
      await browser.close();
    }
  });
}

// The privacy policy is a page of the game's own site: the parental gate's right answer opens it in the
// grown-ups' language, and it is there. A first visit finds the gate's question and its answer's button
// (the same seed asks the same question), a second one answers it.
async function privacyCase() {
  const ask = "frames 2\ntap-object Canvas/Eula/Card/Privacy\ndump gate\n";
  const server = await b.serve(engine, siteWithScripts({ "ask.txt": ask })), url = server.url;
  try {
    const browser = await b.launch(engine);
    try {
      const asking = await browser.open(url + "?fresh=1&lang=de&seed=4&script=scripts/ask.txt"), first = asking.log;
      const dumped = first[await b.waitForLine(first, /^dump gate \{/, 60000)];
      await asking.close();   // one tab plays at a time
      const objects = JSON.parse(dumped.slice("dump gate ".length)).objects;
      const textOf = (p) => (objects.find((o) => o.path === p) || {}).text;
      const [x, y] = textOf("Canvas/ParentalGate/Card/Question").split(" * ").map(Number);
      const right = [0, 1, 2, 3, 4, 5].find((k) => textOf(`Canvas/ParentalGate/Card/Answer${k}/Label`) === String(x * y));
      check(right !== undefined, `no answer shows ${x} * ${y}`);
      fs.writeFileSync(path.join(server.root, "scripts", "answer.txt"),   // the folder served (webkit's is a copy)
                       ask + `tap-object Canvas/ParentalGate/Card/Answer${right}\nframes 2\n`);

      const page = await browser.open(url + "?fresh=1&lang=de&seed=4&script=scripts/answer.txt");
      await page.evaluate(() => {
        window.open = (address) => console.log("opened " + new URL(address, location.href).href);
      });
      const opened = page.log[await b.waitForLine(page.log, /^opened /, 60000)].slice("opened ".length);
      check(opened === url.replace(/\/?$/, "/") + "privacy/de.html", "the gate opened " + opened);
      const shown = await page.evaluate(async (address) => {
        const r = await fetch(address);
        return { status: r.status, text: await r.text() };
      }, opened);
      check(shown.status === 200 && shown.text.includes("Datenschutzerklärung von Bubble Car Wash"),
            `the privacy page answered ${shown.status}: ${shown.text.slice(0, 200)}`);
    } finally {
      await browser.close();
    }
  } finally {
    server.stop();
  }
}

// Buttons keep clear of a notch: the page hands its safe area (here safe-area=L,T,R,B) to the game, and
// its own insets again whenever it turns or resizes (the phone turned round: the notch moves from the
// left edge to the right one).
async function safeAreaCase() {
  const site = siteWithScripts({ "title.txt": "wait 1\nexpect-scene CarSelectionScene1\ndump title\n",
                                 "turn.txt": "wait 1\ndump before\nwait 4\ndump after\n" });
  const doorLeft = (log, name) => {
    const dump = JSON.parse(log.find((l) => l.startsWith(`dump ${name} {`)).slice(`dump ${name} `.length));
    const door = dump.objects.find((o) => o.path === "Canvas/PlayroomButton");
    check(door && door.rect, "no Canvas/PlayroomButton in the dump");
    return door.rect[0];
  };
  await withServer(site, async (url) => {
    const browser = await b.launch(engine);
    try {
      const left = {};
      for (const inset of [0, 300]) {
        const page = await browser.open(url + "?fresh=1&scene=CarSelectionScene1&script=scripts/title.txt" +
                                        (inset ? `&safe-area=${inset},0,${inset},0` : "")), log = page.log;
        const end = await b.waitForLine(log, /^scenario (passed|failed):/, 60000);
        check(log[end].startsWith("scenario passed:"), log[end]);
        left[inset] = doorLeft(log, "title");
        await page.close();   // one tab at a time plays
      }
      check(left[0] < 300 && left[300] >= 300, "the playroom door's left edge: " + JSON.stringify(left));
      if (!b.only(engine, "chromium", "only chromium can put a notch on the page (a CDP override of its safe-area insets)")) return;

      let cdp = null;
      const notch = (side) => cdp.send("Emulation.setSafeAreaInsetsOverride",
                                       { insets: { top: 0, bottom: 0, left: 0, right: 0, [side]: 100 } });
      const page = await browser.open(url + "?fresh=1&scene=CarSelectionScene1&script=scripts/turn.txt",
                                      { before: async (p) => { cdp = await p.createCDPSession(); await notch("left"); } });
      const log = page.log;
      await b.waitForLine(log, "dump before {", 60000);
      await notch("right");
      await page.setViewport({ ...b.phone, width: b.phone.width - 40 });
      const end = await b.waitForLine(log, /^scenario (passed|failed):/, 60000);
      check(log[end].startsWith("scenario passed:"), log[end]);
      const before = doorLeft(log, "before"), after = doorLeft(log, "after");
      check(before >= 200 && after < left[0] + 20, `the playroom door's left edge before the turn ${before}, after ${after}`);
    } finally {
      await browser.close();
    }
  });
}

// The browser's audio context as the page sees it, and how many of the game's sounds are playing.
function audio(page) {
  return page.evaluate(() => {
    const ctx = typeof AL !== "undefined" && AL.currentCtx;
    if (!ctx) return { state: "none", playing: 0 };
    const playing = Object.values(ctx.sources).filter((s) => s && s.state === 0x1012 /* AL_PLAYING */).length;
    return { state: ctx.audioCtx.state, playing };
  });
}

// With each browser's own rule that sound waits for a touch: a first visit, then a returning one (the
// consent answered, so the title's music is asked for at once).
async function soundCase() {
  const profile = b.tempFolder("profile-");
  await withServer(null, async (url) => {
    for (const [visit, query, fx, fy] of [["first", "?fresh=1", 0.37, 0.70],  // the consent panel's Accept
                                           ["returning", "", 0.5, 0.3]]) {      // the title's logo
      const browser = await b.launch(engine, { profile, autoplay: false });
      try {
        const page = await browser.open(url + query), log = page.log;
        await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
        await b.sleep(2500);
        const what = (when, a) => `${visit} visit, ${when}: the audio context ${a.state}, ${a.playing} sounds playing`;
        // What follows a touch or a hidden tab comes a frame or a context's answer later: a loaded
        // machine takes its time over both.
        const settles = async (when, ok) => {
          let a = await audio(page);
          for (const end = Date.now() + 20000; !ok(a) && Date.now() < end; a = await audio(page)) await b.sleep(250);
          check(ok(a), what(when, a));
        };
        const a = await audio(page);
        check(a.state === "suspended" && a.playing === 0, what("before the first touch", a));
        await tap(page, fx, fy);
        await settles("after the first touch", (a) => a.state === "running" && (visit === "first" || a.playing > 0));
        await page.hide();
        await settles("with the tab hidden", (a) => a.state === "suspended");
        await page.show();
        await settles("with the tab shown again", (a) => a.state === "running");
        const noise = log.filter((l) => /AudioContext|autoplay|user gesture/i.test(l) || l.startsWith("[pageerror]"));
        check(noise.length === 0, `${visit} visit: the console complains about sound:\n  ` + noise.join("\n  "));
        await page.evaluate(() => Module.carwashStored());
      } finally {
        await browser.close();
      }
    }
  });
}

// What the page for grown-ups shows: its texts, and whether it covers the game.
function cannotDrawPage(page) {
  return page.evaluate(() => ({
    shown: document.body.classList.contains("cannot-draw") &&
           getComputedStyle(document.getElementById("cannot-draw")).display !== "none",
    goodbye: document.body.classList.contains("goodbye"),
    title: document.querySelector("#cannot-draw .title").textContent,
    tips: Array.from(document.querySelectorAll("#cannot-draw li")).map((li) => li.textContent),
  }));
}

async function waitForCannotDraw(page, seconds) {
  for (let i = 0; i < seconds * 5; i++) {
    const shown = await cannotDrawPage(page);
    if (shown.shown) return shown;
    await b.sleep(200);
  }
  return cannotDrawPage(page);
}

async function noWebGlCase() {
  await withServer(null, async (url) => {
    const browser = await b.launch(engine, { webgl: false });
    try {
      for (const [lang, title, tip] of [["de", "Dieser Browser kann die Autowaschanlage nicht zeigen", "Hardwarebeschleunigung"],
                                        ["en", "This browser cannot show the car wash", "hardware acceleration"]]) {
        const page = await browser.open(url + "?fresh=1&lang=" + lang), log = page.log;
        await b.waitForLine(log, "no WebGL", 30000);
        const shown = await waitForCannotDraw(page, 5);
        check(shown.shown && !shown.goodbye, `lang=${lang}: ${JSON.stringify(shown)}`);
        check(shown.title === title && shown.tips.some((t) => t.includes(tip)), `lang=${lang}: ${JSON.stringify(shown)}`);
        check(!log.some((l) => l.startsWith("[pageerror]")), `lang=${lang}:\n  ` + log.join("\n  "));
        await page.close();  // one tab at a time plays
      }
    } finally {
      await browser.close();
    }
  });
}

// Loses the page's WebGL context through the browser's own test extension; false where it has none.
function loseContext(page, restore) {
  return page.evaluate((restore) => {
    const gl = document.getElementById("canvas").getContext("webgl");
    const lose = gl && gl.getExtension("WEBGL_lose_context");
    if (!lose) return false;
    lose.loseContext();
    if (restore) setTimeout(() => lose.restoreContext(), 1000);
    return true;
  }, restore);
}

async function contextCase() {
  const lines = (name) => JSON.parse(name.slice(name.indexOf("{")));
  const script = "wait 1.5\ndump before\nwait 6\ndump after\nexpect-scene CarSelectionScene1\n";
  const site = siteWithScripts({ "lost.txt": script });
  await withServer(site, async (url) => {
    const browser = await b.launch(engine);
    try {
      // Lost and given back a second later: the same scene goes on, every picture drawn again.
      let page = await browser.open(url + "?fresh=1&pref=AppConstant=1&scene=CarSelectionScene1&script=scripts/lost.txt",
                                    { viewport: b.tablet });
      let log = page.log;
      await b.waitForLine(log, "dump before {", 60000);
      const drawn = b.colours(await page.screenshot());
      check(await loseContext(page, true), `${engine} has no WEBGL_lose_context`);
      await b.waitForLine(log, "the browser took the WebGL context away", 10000);
      await b.waitForLine(log, "the WebGL context is back", 10000);
      // The pictures come back over the next frames, later on a loaded machine.
      let again = 0;
      for (const end = Date.now() + 15000; ;) {
        await b.sleep(500);
        again = b.colours(await page.screenshot());
        if (again > drawn / 2 || Date.now() > end) break;
      }
      const end = log[await b.waitForLine(log, /^scenario (passed|failed):/, 60000)];
      check(end.startsWith("scenario passed:"), end);
      const before = lines(log.find((l) => l.startsWith("dump before {")));
      const after = lines(log.find((l) => l.startsWith("dump after {")));
      check(after.frame > before.frame && JSON.stringify(after.prefs) === JSON.stringify(before.prefs) &&
            JSON.stringify(after.AppController) === JSON.stringify(before.AppController),
            "the play state changed over the loss:\n  " + JSON.stringify([before.frame, before.prefs, before.AppController]) +
            "\n  " + JSON.stringify([after.frame, after.prefs, after.AppController]));
      check(drawn > 20 && again > drawn / 2, `the title drawn in ${drawn} colours before the loss, ${again} after`);
      check(!(await cannotDrawPage(page)).shown, "the page for grown-ups came up over a context that came back");
      check(!log.some((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")), log.slice(-20).join("\n  "));

      // Lost for good: the page for grown-ups, in their language.
      await page.close();
      page = await browser.open(url + "?fresh=1&pref=AppConstant=1&scene=CarSelectionScene1&lang=fr", { viewport: b.tablet });
      log = page.log;
      await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
      await b.sleep(1000);
      check(await loseContext(page, false), `${engine} has no WEBGL_lose_context`);
      await b.waitForLine(log, "the WebGL context did not come back", 15000);
      const shown = await waitForCannotDraw(page, 5);
      check(shown.shown && shown.title === "Ce navigateur ne peut pas afficher la station de lavage", JSON.stringify(shown));
    } finally {
      await browser.close();
    }
  });
}

// The parents' corner in the browser: a car washed and kept, then the title's grown-ups' button held and
// the gate answered; the kept car's picture comes out as a download of a PNG, and a volume and a language
// chosen there are the page's again in the next visit.
async function parentsCase() {
  const profile = b.tempFolder("profile-");
  const corner = b.scenarioSteps("parents_garage_pictures.txt", "tap-object Canvas/GaragePage/Save") + [
    "frames 2",
    "expect-log Parents' corner: the picture of car number 1 saved: Bubble Car Wash - car 1.png",
    "expect-text Canvas/GaragePage/Result Downloaded as Bubble Car Wash - car 1.png",
    "tap-object Canvas/SoundTab",
    "tap-object Canvas/SoundPage/Music1",
    "expect-pref Music volume 1",
    "tap-object Canvas/LanguageTab",
    "tap-object Canvas/LanguagePage/Language2",
    "frames 2",
    "expect-text Canvas/Heading Elternbereich",
    "",
  ].join("\n");
  const again = ["frames 2", "expect-scene ParentsCorner", "expect-pref Music volume 1", "expect-pref Language de 1",
                 "expect-log language: de (chosen)", "expect-text Canvas/Heading Elternbereich", ""].join("\n");
  const site = siteWithScripts({ "corner.txt": corner, "again.txt": again });
  await withServer(site, async (url) => {
    for (const [query, name] of [["?fresh=1&scene=CarWashingscene&pref=AppConstant=1&lang=en&script=scripts/corner.txt", "corner"],
                                 ["?scene=ParentsCorner&lang=en&script=scripts/again.txt", "next visit"]]) {
      const browser = await b.launch(engine, { profile });
      try {
        const page = await browser.open(url + query, { viewport: b.tablet }), log = page.log;
        await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
        // The downloads the game hands the browser, read back instead of saved (the picture is ours; what
        // the browser does with a download is its own). The page may fetch nothing but its own files, so
        // the bytes are taken from the blob the link is made for.
        await page.evaluate(() => {
          window.carwashDownloads = [];
          let blob = null;
          const create = URL.createObjectURL;
          URL.createObjectURL = function (b) {
            blob = b;
            return create.apply(this, arguments);
          };
          const click = HTMLAnchorElement.prototype.click;
          HTMLAnchorElement.prototype.click = function () {
            if (!this.download || !blob) return click.call(this);
            const name = this.download, type = blob.type;
            blob.arrayBuffer().then((buffer) => {
              const bytes = new Uint8Array(buffer);
              window.carwashDownloads.push({ name, type, size: bytes.length,
                                             png: bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47 });
            });
          };
        });
        const line = log[await b.waitForLine(log, /^scenario (passed|failed):/, 300000)];
        check(line.startsWith("scenario passed:"), `visit '${name}': ${line}\n  ` + log.slice(-10).join("\n  "));
        if (name === "corner") {
          await until(page, () => window.carwashDownloads.length > 0, "the picture's download", 10000);
          const [download] = await page.evaluate(() => window.carwashDownloads);
          check(download.name === "Bubble Car Wash - car 1.png" && download.type === "image/png" && download.png &&
                download.size > 10000,
                "the download is not the car's picture: " + JSON.stringify(download));
          await page.evaluate(() => Module.carwashStored());
        }
      } finally {
        await browser.close();
      }
    }
  });
}

const cases = { touch: touchCase, aim: aimCase, script: scriptCase, reload: reloadCase, garage: garageCase, tabs: tabsCase,
                origin: originCase, downloads: downloadsCase, texts: textsCase, "safe-area": safeAreaCase,
                sound: soundCase, "no-webgl": noWebGlCase, context: contextCase, privacy: privacyCase,
                parents: parentsCase };
if (!cases[name]) {
  console.log("usage: node browser_test.js " + Object.keys(cases).join("|") + " " + b.engines.join("|"));
  process.exit(2);
}
cases[name]().then(() => {
  console.log(`browser ${name} in ${engine}: passed`);
  process.exit(0);
}, (e) => {
  console.log(`browser ${name} in ${engine}: FAILED: ${e.stack || e}`);
  process.exit(1);
});
