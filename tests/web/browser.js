// The browser harness, shared by the browser tests and the browser bench: serves build-web/www on a free
// loopback port with the project's own server, and plays it in one of three engines through one small
// interface, so each test is written once:
//   chromium  Debian's chromium, headless, software WebGL, puppeteer-core over CDP
//   firefox   Debian's firefox-esr on a private Xvfb display (headless Firefox has no WebGL here),
//             puppeteer-core over WebDriver BiDi
//   webkit    Debian's WebKitWebDriver starting WebKitGTK's MiniBrowser on a private Xvfb display, over
//             plain W3C WebDriver HTTP
//
//   const b = require("./browser.js");
//   const engine = b.engineOf(process.argv[3]);  // "chromium" | "firefox" | "webkit"; exits 77 when missing
//   const server = await b.serve(engine, site);  // site: a folder (build-web/www by default); { url, stop, ... }
//   const browser = await b.launch(engine, { profile, webgl: false, autoplay: false, cores: "0,1" });
//   const page = await browser.open(server.url + "?fresh=1", { viewport: b.phone });
//   await b.waitForLine(page.log, "[debug] renderer: WebGL");   // page.log: every console line so far
//   await page.tap(x, y);  await page.hold(x, y, ms);            // touches, in CSS pixels of the viewport
//   await page.evaluate((a) => ..., a);                          // runs in the page, awaits a promise
//   await page.hide();  await page.show();                       // the tab in the background and back
//   await page.reload();  await page.setViewport(v);  await page.close();  await browser.close();
//   await page.screenshot();  b.colours(png)                       // what the page shows, and how varied
//   page.requests: the addresses the page asked for; page.raw / browser.raw: puppeteer's own objects
//   (chromium and firefox), for what only one engine can do (b.only(engine, ...) says so in the log).
//
// Each engine's oddities live here, not in the tests:
// - WebKitGTK without a touch screen exposes no touch events, and its WebDriver turns pointer actions of
//   type "touch" into mouse presses: in webkit a tap reaches the game as the press of a mouse.
// - WebKitGTK's WebDriver has no console endpoint: the site served to webkit has a page.js that keeps
//   every console line and page error in the page, and the harness reads them out as they come.
// - WebKitGTK's automation sessions keep no storage on disk: in webkit, the launch of a profile used
//   before in the same test goes on in the browser that has its storage (see launchWebKit).
// - Device pixel ratio: chromium and firefox take the viewport's; webkit's is a whole number set at
//   launch (GDK_SCALE, 2 by default, the `scale` option).
// - Sound: `autoplay: false` keeps each browser's own rule that sound waits for a touch (webkit: as on
//   an iPad); by default the browsers let it start at once, as the tests of other things want.
"use strict";
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const zlib = require("zlib");
const os = require("os");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const www = process.env.CARWASH_WEB_ROOT || path.join(root, "build-web/www");
// CTest counts this exit code as a skip: the machine has no such browser or no browser build.
const SKIP = 77;
const engines = ["chromium", "firefox", "webkit"];

const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 3 };
// A tablet drawing the game's reference 1920 x 1080: the scenario scripts' fixed points (a tool at rest,
// a tyre) are where they expect them.
const tablet = { width: 960, height: 540, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 };

// The two shapes the browser build is measured and aimed at: a 20:9 phone and a 4:3 tablet. (In webkit
// the ratio is a whole number: launch it with `scale: Math.round(deviceScaleFactor)`.)
const shapes = {
  phone: { width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2.625 },
  tablet: { width: 1024, height: 768, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 },
};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const firstFile = (...paths) => paths.find((p) => p && fs.existsSync(p)) || null;

function miniBrowser() {
  const arch = { x64: "x86_64", arm64: "aarch64" }[process.arch] || process.arch;
  return firstFile(process.env.MINIBROWSER, `/usr/lib/${arch}-linux-gnu/webkit2gtk-4.1/MiniBrowser`,
                   `/usr/lib/${arch}-linux-gnu/webkit2gtk-4.0/MiniBrowser`);
}

// What an engine needs on this machine, or why it cannot run here.
function missing(engine) {
  const install = " (bash scripts/setup.sh --tests installs it)";
  const xvfb = firstFile("/usr/bin/Xvfb");
  if (engine === "chromium") {
    return firstFile(process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser") ? null : "no chromium" + install;
  }
  if (engine === "firefox") {
    if (!firstFile(process.env.FIREFOX, "/usr/bin/firefox-esr", "/usr/bin/firefox")) return "no firefox-esr" + install;
    return xvfb ? null : "no Xvfb for firefox's display" + install;
  }
  if (!firstFile("/usr/bin/WebKitWebDriver") || !miniBrowser()) return "no WebKitWebDriver and MiniBrowser (webkit2gtk-driver)" + install;
  return xvfb ? null : "no Xvfb for webkit's display" + install;
}

function skip(reason) {
  console.log("SKIP: " + reason);
  process.exit(SKIP);
}

// The engine named (or CARWASH_BROWSER, or chromium), once its browser, the browser build and the
// driver are there; otherwise the test is skipped with the reason.
function engineOf(name) {
  const engine = name || process.env.CARWASH_BROWSER || "chromium";
  if (!engines.includes(engine)) {
    console.log(`unknown browser engine '${engine}' (one of ${engines.join(", ")})`);
    process.exit(2);
  }
  const why = missing(engine);
  if (why) skip(`${engine}: ${why}`);
  if (!fs.existsSync(path.join(www, "carwash.wasm"))) skip(`no browser build in ${www} (bash scripts/web.sh)`);
  if (engine !== "webkit") {
    try { require.resolve("puppeteer-core"); } catch (e) { skip("puppeteer-core is not installed (bash scripts/setup.sh --tests)"); }
  }
  return engine;
}

// Logs that a part of a test runs in one engine only, and why; true when it runs here.
function only(engine, wanted, why) {
  if (engine === wanted) return true;
  console.log(`(${engine}: skipped a part that only ${wanted} can do: ${why})`);
  return false;
}

// --- serving ---------------------------------------------------------------------------------------------

// Kept in the page for webkit, whose driver cannot read the console: every line and page error, and a
// name for this document so a reader sees when a new page has started.
const consoleKeeper = `// Added by the test harness: the page's console lines, kept for the WebDriver reader.
(function () {
  var kept = window.__carwashConsole = { id: Math.random().toString(36).slice(2), lines: [] };
  ["log", "info", "warn", "error", "debug"].forEach(function (level) {
    var plain = console[level];
    console[level] = function () {
      kept.lines.push(Array.prototype.map.call(arguments, String).join(" "));
      return plain.apply(console, arguments);
    };
  });
  // WebKit's stack of an error leaves out its message: both are kept.
  window.addEventListener("error", function (e) {
    var stack = e.error && e.error.stack || "";
    kept.lines.push("[pageerror] " + e.message + (stack && stack.indexOf(e.message) < 0 ? "\\n" + stack : ""));
  });
  window.addEventListener("unhandledrejection", function (e) {
    var stack = e.reason && e.reason.stack || "";
    kept.lines.push("[pageerror] " + String(e.reason) + (stack ? "\\n" + stack : ""));
  });
})();
`;

// A site's file in another site folder: a hard link where the disk allows, a copy elsewhere (the server
// follows no symbolic link out of its folder).
function linkOrCopy(from, to) {
  if (fs.statSync(from).isDirectory()) {
    fs.mkdirSync(to);
    for (const f of fs.readdirSync(from)) linkOrCopy(path.join(from, f), path.join(to, f));
    return;
  }
  try {
    fs.linkSync(from, to);
  } catch (e) {
    fs.copyFileSync(from, to);
  }
}

// The folder as an engine is served it: itself, or for webkit a copy made of links with a page.js that
// keeps the console (in the file the page and its offline copy already load, so it works offline too).
function siteFor(engine, site) {
  if (engine !== "webkit") return site;
  const dir = tempFolder("webkit-site-");
  for (const f of fs.readdirSync(site)) {
    if (f !== "page.js") linkOrCopy(path.join(site, f), path.join(dir, f));
  }
  fs.writeFileSync(path.join(dir, "page.js"), consoleKeeper + fs.readFileSync(path.join(site, "page.js"), "utf8"));
  // The service worker keeps a page.js of this hash, as a build writes it.
  fs.unlinkSync(path.join(dir, "sw.js"));
  execFileSync("python3", [path.join(root, "platform/web/offline_files.py"), path.join(root, "platform/web/page/sw.js"), dir]);
  return dir;
}

// Starts the server on a site folder (the build's by default); resolves to { url, root, stop, sent }:
// root is the folder served (webkit's is a copy), sent lists every answer so far as { method, path,
// status, headers, body } (bytes sent, from the server's own log: it sees the service worker's requests
// too, in every engine).
function serve(engine, site = www) {
  const served = siteFor(engine, site);
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "platform/web/serve.py"), "--root", served, "--port", "0", "--log"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let out = "", all = "", started = false;
    const sent = [];
    server.stdout.on("data", (d) => {
      out += d;
      all += d;
      const lines = out.split("\n");
      out = lines.pop();
      for (const line of lines) {
        const m = /^serving .* on (http:\/\/127\.0\.0\.1:\d+\/)$/.exec(line);
        if (m && !started) {
          started = true;
          resolve({ url: m[1], root: served, stop: () => server.kill(), sent });
        }
        const r = /^sent (\S+) (\S+) (\d+) headers=(\d+) body=(\d+)$/.exec(line);
        if (r) sent.push({ method: r[1], path: r[2], status: Number(r[3]), headers: Number(r[4]), body: Number(r[5]) });
      }
    });
    server.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + all)));
  });
}

// A new server root with the build's files in it, for a test or a bench to add its own files beside them.
function siteFolder(prefix = "site-") {
  const dir = tempFolder(prefix);
  for (const f of fs.readdirSync(www)) linkOrCopy(path.join(www, f), path.join(dir, f));
  return dir;
}

// --- the shared parts of a launch ------------------------------------------------------------------------

// Children that must not outlive the test, whatever way it ends.
const children = new Set();
process.on("exit", () => { for (const c of children) try { c.kill("SIGKILL"); } catch (e) { /* gone */ } });

// Every folder a run makes (browser profiles, site copies, core wrappers) lives in one folder of the
// process, removed when it ends: a browser profile is tens of megabytes, and hundreds of runs filled the disk.
// It goes after the children are killed (exit handlers run in the order they were added).
const runFolder = fs.mkdtempSync(path.join(os.tmpdir(), "carwash-web-run-"));
process.on("exit", () => { try { fs.rmSync(runFolder, { recursive: true, force: true }); } catch (e) { /* kept */ } });
// A timeout or Ctrl-C ends the run through exit too, so its folder and its browsers go with it.
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(runFolder, prefix));
}
function track(child) {
  children.add(child);
  child.on("exit", () => children.delete(child));
  return child;
}
function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const hard = setTimeout(() => child.kill("SIGKILL"), 3000);
    child.on("exit", () => { clearTimeout(hard); resolve(); });
    child.kill();
  });
}

// A private X display for a browser that needs one; resolves to { display, stop }.
function startDisplay() {
  return new Promise((resolve, reject) => {
    // -displayfd picks a free display number and tells it; room for an upright phone at a ratio of 3.
    const x = track(spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2600x2600x24", "-nolisten", "tcp"],
                          { stdio: ["ignore", "ignore", "pipe", "pipe"] }));
    let err = "";
    x.stderr.on("data", (d) => { err += d; });
    x.stdio[3].on("data", (d) => resolve({ display: ":" + String(d).trim(), stop: () => stopChild(x) }));
    x.on("exit", (code) => reject(new Error(`Xvfb stopped (${code}): ${err.slice(-500)}`)));
  });
}

// A program held to some cores (taskset), as a modest device has.
function onCores(program, cores) {
  if (!cores) return program;
  const wrapper = path.join(tempFolder("cores-"), path.basename(program));
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cores} ${program} "$@"\n`, { mode: 0o755 });
  return wrapper;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => resolve(port)); });
    s.on("error", reject);
  });
}

// --- chromium and firefox: puppeteer ---------------------------------------------------------------------

class PuppeteerPage {
  constructor(raw) {
    this.raw = raw;
    this.log = [];
    this.requests = [];
    raw.on("console", (m) => this.keep(m.text()));
    raw.on("pageerror", (e) => this.keep("[pageerror] " + (e && (e.stack || e.message) || String(e))));
    raw.on("request", (r) => this.requests.push(r.url()));
  }
  keep(line) {
    this.log.push(line);
    if (process.env.CARWASH_BROWSER_VERBOSE) console.log("page: " + line);
  }
  async tap(x, y) { await this.raw.touchscreen.tap(Math.round(x), Math.round(y)); }
  async hold(x, y, ms) {
    await this.raw.touchscreen.touchStart(Math.round(x), Math.round(y));
    await sleep(ms);
    await this.raw.touchscreen.touchEnd();
  }
  evaluate(fn, ...args) { return this.raw.evaluate(fn, ...args); }
  async screenshot() { return Buffer.from(await this.raw.screenshot({ type: "png" })); }
  async reload() { await this.raw.reload({ waitUntil: "load" }); }
  setViewport(v) { return this.raw.setViewport(v); }
  // Another tab in front hides this one; bringing it back shows it.
  async hide() {
    this.cover = await this.raw.browser().newPage();
    await this.cover.bringToFront();
  }
  async show() {
    await this.raw.bringToFront();
    if (this.cover) await this.cover.close();
    this.cover = null;
  }
  close() { return this.raw.close(); }
}

class PuppeteerBrowser {
  constructor(raw, engine, stops) {
    this.raw = raw;
    this.engine = engine;
    this.stops = stops;
  }
  // A page that keeps every console line and request; `before(page)` (puppeteer's) runs before it loads.
  async open(url, { viewport = phone, before = null } = {}) {
    const raw = await this.raw.newPage();
    const page = new PuppeteerPage(raw);
    await raw.emulate({ viewport, userAgent: await this.raw.userAgent() });
    if (before) await before(raw);
    await raw.goto(url, { waitUntil: "load" });
    return page;
  }
  async close() {
    await this.raw.close().catch(() => {});
    for (const stop of this.stops) await stop();
  }
}

async function launchChromium(puppeteer, { profile, webgl, autoplay, cores }) {
  const args = ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-features=Translate,MediaRouter,OptimizationHints"];
  if (autoplay) args.push("--autoplay-policy=no-user-gesture-required");
  if (!webgl) args.push("--disable-webgl", "--disable-3d-apis");
  if (cores) args.push("--renderer-process-limit=1", `--num-raster-threads=${Math.max(1, cores.split(",").length - 1)}`);
  const chromium = firstFile(process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser");
  const raw = await puppeteer.launch({ executablePath: onCores(chromium, cores), headless: true, args,
                                       userDataDir: profile, protocolTimeout: 120000 });
  return new PuppeteerBrowser(raw, "chromium", []);
}

async function launchFirefox(puppeteer, { profile, webgl, autoplay, cores }) {
  const screen = await startDisplay();
  const prefs = {
    "webgl.disabled": !webgl,
    // Sound at once, or (Firefox's own rule) only after the page's first touch.
    "media.autoplay.default": autoplay ? 0 : 1,
    "media.autoplay.block-webaudio": !autoplay,
    // Touch events in a desktop Firefox without a touch screen.
    "dom.w3c_touch_events.enabled": 1,
    "browser.shell.checkDefaultBrowser": false,
    // Sound on a machine without a sound card (a test machine): Firefox's own stand-in output.
    "media.cubeb.force_mock_context": true,
  };
  const firefox = firstFile(process.env.FIREFOX, "/usr/bin/firefox-esr", "/usr/bin/firefox");
  try {
    const raw = await puppeteer.launch({ browser: "firefox", executablePath: onCores(firefox, cores), headless: false,
                                         userDataDir: profile, extraPrefsFirefox: prefs, protocolTimeout: 120000,
                                         env: { ...process.env, DISPLAY: screen.display } });
    return new PuppeteerBrowser(raw, "firefox", [screen.stop]);
  } catch (e) {
    await screen.stop();
    throw e;
  }
}

// --- webkit: W3C WebDriver over HTTP ---------------------------------------------------------------------

// WebKitWebDriver answers one command at a time: they go out in turn.
class WebDriver {
  constructor(base) {
    this.base = base;
    this.queue = Promise.resolve();
  }
  send(method, p, body) {
    const sent = this.queue.then(() => this.request(method, p, body));
    this.queue = sent.catch(() => {});
    return sent;
  }
  async request(method, p, body) {
    const r = await fetch(this.base + p, { method, headers: { "content-type": "application/json" },
                                           body: body === undefined ? undefined : JSON.stringify(body) });
    const j = await r.json().catch(() => ({}));
    if (!r.ok) {
      const v = j.value || {};
      throw new Error(`webdriver ${method} ${p}: ${v.error || r.status}: ${v.message || ""}`);
    }
    return j.value;
  }
}

// Runs `fn(...args)` in the page and awaits what it returns (WebDriver's own async scripts end on a call).
const asyncScript = (fn) => `var done = arguments[arguments.length - 1];
var args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve().then(function () { return (${fn}).apply(null, args); }).then(
  function (v) { done({ ok: v === undefined ? null : v }); },
  function (e) { done({ error: String(e && e.stack || e) }); });`;

class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.log = [];
    this.requests = [];
    this.closed = false;
    this.seen = { id: null, lines: 0, resources: 0 };
    this.reading = null;
  }
  get wd() { return this.browser.wd; }
  get sid() { return this.browser.sid; }
  // Reads the console lines the page has kept, a few times a second; a new document starts again at 0.
  async readConsole() {
    while (!this.closed) {
      try {
        const got = await this.wd.send("POST", `/session/${this.sid}/execute/sync`, {
          script: `var k = window.__carwashConsole, same = k && k.id === arguments[0];
                   if (!k) return null;
                   var res = performance.getEntriesByType("resource").map(function (e) { return e.name; });
                   return { id: k.id, href: location.href, lines: k.lines.slice(same ? arguments[1] : 0),
                            resources: res.slice(same ? arguments[2] : 0) };`,
          args: [this.seen.id, this.seen.lines, this.seen.resources],
        });
        if (got) {
          if (got.id !== this.seen.id) {
            this.seen = { id: got.id, lines: 0, resources: 0 };
            this.requests.push(got.href);
          }
          for (const line of got.lines) {
            this.log.push(line);
            if (process.env.CARWASH_BROWSER_VERBOSE) console.log("page: " + line);
          }
          this.requests.push(...got.resources);
          this.seen.lines += got.lines.length;
          this.seen.resources += got.resources.length;
        }
      } catch (e) { /* between two pages */ }
      await sleep(150);
    }
  }
  // Loads the address; the console is read from the new document on.
  async goto(url) {
    await this.wd.send("POST", `/session/${this.sid}/url`, { url });
    this.reading = this.readConsole();
  }
  // One finger: WebKitGTK makes mouse presses of it (see the top of this file).
  async touch(x, y, ms) {
    await this.wd.send("POST", `/session/${this.sid}/actions`, { actions: [{
      type: "pointer", id: "finger", parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 },
                { type: "pointerDown", button: 0 }, { type: "pause", duration: ms }, { type: "pointerUp", button: 0 }],
    }] });
  }
  tap(x, y) { return this.touch(x, y, 60); }
  hold(x, y, ms) { return this.touch(x, y, ms); }
  async evaluate(fn, ...args) {
    const r = await this.wd.send("POST", `/session/${this.sid}/execute/async`, { script: asyncScript(fn), args });
    if (r && r.error) throw new Error("in the page: " + r.error);
    return r ? r.ok : null;
  }
  async screenshot() { return Buffer.from(await this.wd.send("GET", `/session/${this.sid}/screenshot`), "base64"); }
  async reload() { await this.wd.send("POST", `/session/${this.sid}/refresh`, {}); }
  // The window sized so the page gets the viewport's CSS size (the window's own bar on top of it).
  // A loaded machine can take a while to resize: each try waits for the page's size to settle (two equal
  // reads in a row) before it corrects for the bar. The window has a smallest width (its toolbar's, about
  // 447 px): an upright phone gets that width, still upright. Gives back the size the page got.
  async setViewport(v) {
    const size = () => this.wd.send("POST", `/session/${this.sid}/execute/sync`,
                                    { script: "return [innerWidth, innerHeight]", args: [] });
    let want = { width: v.width, height: v.height }, got = null;
    for (let i = 0; i < 6; i++) {
      await this.wd.send("POST", `/session/${this.sid}/window/rect`, want);
      for (let last = null, end = Date.now() + 3000; Date.now() < end; last = got) {
        await sleep(100);
        got = await size();
        if (last && got[0] === last[0] && got[1] === last[1]) break;
      }
      if (got[0] === v.width && got[1] === v.height) break;
      want = { width: want.width + v.width - got[0], height: want.height + v.height - got[1] };
    }
    return got;
  }
  // Minimised, the page is hidden; given its size again, shown.
  async hide() { await this.wd.send("POST", `/session/${this.sid}/window/minimize`, {}); }
  async show() { await this.setViewport(this.viewport); }
  async close() {
    this.closed = true;
    await this.reading;
  }
}

class WebKitBrowser {
  constructor(wd, sid, stops) {
    this.engine = "webkit";
    this.wd = wd;
    this.sid = sid;
    this.stops = stops;
    this.page = null;
  }
  // A window of its own for each page, the one before it closed: a page left behind in the same
  // window would stay in WebKit's back-forward cache and could hold the storage the next page opens.
  async open(url, { viewport = phone } = {}) {
    if (this.page) {
      await this.page.close();
      const fresh = await this.wd.send("POST", `/session/${this.sid}/window/new`, { type: "window" });
      await this.wd.send("DELETE", `/session/${this.sid}/window`);
      await this.wd.send("POST", `/session/${this.sid}/window`, { handle: fresh.handle });
    }
    const page = this.page = new WebKitPage(this);
    page.viewport = viewport;
    await page.setViewport(viewport);
    await page.goto(url);
    return page;
  }
  async close() {
    if (this.page) await this.page.close();
    await this.wd.send("DELETE", `/session/${this.sid}`).catch(() => {});
    for (const stop of this.stops) await stop();
  }
}

// WebKitGTK's automation sessions keep no storage on disk: a launch with a profile used before in this
// test goes on in the same browser (its storage in memory), whose next page opens in a new window.
const webkitByProfile = new Map();

async function launchWebKit(opts) {
  const kept = opts.lasting && webkitByProfile.get(opts.profile);
  if (kept) return kept;
  const browser = await startWebKit(opts);
  if (opts.lasting) {
    webkitByProfile.set(opts.profile, browser);
    browser.close = async () => { if (browser.page) await browser.page.close(); };
  }
  return browser;
}

async function startWebKit({ profile, webgl, autoplay, cores, scale = 2 }) {
  const screen = await startDisplay();
  const port = await freePort();
  // The profile's folders for what MiniBrowser and its libraries keep (caches, settings).
  const env = { ...process.env, DISPLAY: screen.display, GDK_SCALE: String(scale),
                XDG_DATA_HOME: path.join(profile, "data"), XDG_CACHE_HOME: path.join(profile, "cache"),
                XDG_CONFIG_HOME: path.join(profile, "config") };
  const driver = track(spawn(onCores("/usr/bin/WebKitWebDriver", cores), [`--port=${port}`],
                             { env, stdio: ["ignore", "ignore", "pipe"] }));
  let err = "";
  driver.stderr.on("data", (d) => { err = (err + d).slice(-2000); });
  const stops = [() => stopChild(driver), screen.stop];
  const wd = new WebDriver(`http://127.0.0.1:${port}`);
  try {
    for (let i = 0; ; i++) {
      try { await wd.send("GET", "/status"); break; } catch (e) { if (i > 100) throw new Error("WebKitWebDriver did not start: " + err); }
      await sleep(100);
    }
    const args = ["--automation"];
    if (!webgl) args.push("--enable-webgl=false");
    // As on an iPad: sound waits for the page's first touch.
    if (!autoplay) args.push("--features=+RequiresUserGestureForAudioPlayback");
    const session = await wd.send("POST", "/session", { capabilities: { alwaysMatch: {
      browserName: "MiniBrowser", "webkitgtk:browserOptions": { binary: miniBrowser(), args } } } });
    await wd.send("POST", `/session/${session.sessionId}/timeouts`, { script: 240000, pageLoad: 120000 });
    return new WebKitBrowser(wd, session.sessionId, stops);
  } catch (e) {
    for (const stop of stops) await stop();
    throw new Error(e.message + (err ? "\n" + err : ""));
  }
}

// A browser of the engine: a fixed profile folder keeps the page's storage between launches; webgl: false
// starts it without WebGL; autoplay: false keeps its rule that sound waits for a touch; cores ("0,1")
// holds it to those cores.
async function launch(engine, { profile, webgl = true, autoplay = true, cores = null, scale } = {}) {
  const opts = { profile: profile || tempFolder("browser-"), lasting: !!profile,
                 webgl, autoplay, cores, scale };
  if (engine === "webkit") return launchWebKit(opts);
  const puppeteer = require("puppeteer-core");
  return engine === "firefox" ? launchFirefox(puppeteer, opts) : launchChromium(puppeteer, opts);
}

// --- for the tests ---------------------------------------------------------------------------------------

// The steps of one of the game's scenarios (tests/scenarios/NAME), up to and with the first line that
// starts with `until` if given, without screenshots and dumps (the page writes no files).
function scenarioSteps(name, until) {
  const lines = fs.readFileSync(path.join(root, "tests/scenarios", name), "utf8").split("\n");
  const end = until ? lines.findIndex((l) => l.startsWith(until)) : -1;
  if (until && end < 0) throw new Error(`no line '${until}' in tests/scenarios/${name}`);
  return lines.slice(0, end < 0 ? lines.length : end + 1)
    .filter((l) => !/^\s*(screenshot|dump) /.test(l)).join("\n") + "\n";
}

// Waits until a console line matches (a string is a substring, a RegExp a pattern).
async function waitForLine(log, what, timeoutMs = 30000, from = 0) {
  const match = (l) => (typeof what === "string" ? l.includes(what) : what.test(l));
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const i = log.findIndex((l, k) => k >= from && match(l));
    if (i >= 0) return i;
    await sleep(100);
  }
  throw new Error("no console line " + what + " within " + timeoutMs / 1000 + " s; the last lines:\n  " +
                  log.slice(-15).join("\n  "));
}

// The pixels of a browser's screenshot (an 8-bit RGB or RGBA PNG): { width, height, channels, rows },
// rows holding the bytes row after row from the top.
function pixels(png) {
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const len = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8), body = png.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("a PNG this reader does not take (depth or interlace)");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error("a PNG this reader does not take (colour type " + body[9] + ")");
    }
    if (type === "IDAT") idat.push(body);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0, b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predict = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (line[x] + predict) & 255;
    }
  }
  return { width, height, channels, rows };
}

// How many colours a browser's screenshot shows on a grid of 40 x 24 points: a blank or single-colour
// page shows one or two, a drawn scene dozens.
function colours(png) {
  const { width, height, channels, rows } = pixels(png), stride = width * channels;
  const seen = new Set();
  for (let gy = 0; gy < 24; gy++) {
    for (let gx = 0; gx < 40; gx++) {
      const o = Math.floor((gy + 0.5) * height / 24) * stride + Math.floor((gx + 0.5) * width / 40) * channels;
      seen.add((rows[o] >> 3) << 10 | (rows[o + 1] >> 3) << 5 | rows[o + 2] >> 3);
    }
  }
  return seen.size;
}

module.exports = { SKIP, tempFolder, root, www, engines, phone, tablet, shapes, missing, engineOf, only, serve, siteFolder, launch,
                   scenarioSteps, waitForLine, sleep, pixels, colours };
