// Shared by the browser tests and the browser bench: serves build-web/www on a free loopback port with
// the project's own server, and opens it in the OS's chromium as a phone in landscape with touch.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const www = process.env.CARWASH_WEB_ROOT || path.join(root, "build-web/www");
// CTest counts this exit code as a skip: the machine has no browser or no browser build.
const SKIP = 77;

function findChromium() {
  for (const p of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (p && fs.existsSync(p)) return p;
  return null;
}

function skipUnlessReady() {
  const why = !findChromium() ? "no chromium on this machine (bash scripts/setup.sh --tests installs it)"
            : !fs.existsSync(path.join(www, "carwash.wasm")) ? "no browser build in " + www + " (bash scripts/web.sh)"
            : null;
  let puppeteer = null;
  try { puppeteer = require("puppeteer-core"); } catch (e) { /* reported below */ }
  const reason = why || (!puppeteer ? "puppeteer-core is not installed (bash scripts/web.sh test-tools)" : null);
  if (reason) {
    console.log("SKIP: " + reason);
    process.exit(SKIP);
  }
  return puppeteer;
}

// Starts the server on a site folder (the build's by default); resolves to { url, stop }.
function serve(site = www) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "platform/web/serve.py"), "--root", site, "--port", "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + out)));
  });
}

const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 3 };
// A tablet drawing the game's reference 1920 x 1080: the scenario scripts' fixed points (a tool at rest,
// a tyre) are where they expect them.
const tablet = { width: 960, height: 540, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 };

// A headless chromium with software WebGL; a fixed profile folder keeps the page's storage between launches.
async function launch(puppeteer, { profile, cores } = {}) {
  const args = ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-features=Translate,MediaRouter,OptimizationHints"];
  if (cores) args.push("--renderer-process-limit=1", `--num-raster-threads=${Math.max(1, cores - 1)}`);
  return puppeteer.launch({
    executablePath: findChromium(), headless: true, args,
    userDataDir: profile || fs.mkdtempSync(path.join(os.tmpdir(), "carwash-browser-")),
    protocolTimeout: 120000,
  });
}

// A page that keeps every console line and every request it makes; `prepare(page)` runs before it loads.
async function openPage(browser, url, viewport = phone, prepare = null) {
  const page = await browser.newPage();
  const log = [];
  const requests = [];
  page.on("console", (m) => {
    log.push(m.text());
    if (process.env.CARWASH_BROWSER_VERBOSE) console.log("page: " + m.text());
  });
  page.on("pageerror", (e) => log.push("[pageerror] " + (e && (e.stack || e.message) || String(e))));
  page.on("request", (r) => requests.push(r.url()));
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  if (prepare) await prepare(page);
  await page.goto(url, { waitUntil: "load" });
  return { page, log, requests };
}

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
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("no console line " + what + " within " + timeoutMs / 1000 + " s; the last lines:\n  " +
                  log.slice(-15).join("\n  "));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = { SKIP, root, www, phone, tablet, skipUnlessReady, serve, launch, openPage, scenarioSteps,
                   waitForLine, sleep };
