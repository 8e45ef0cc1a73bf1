// The browser build's figures (a benchmark, not a test): served size, first frame, frames per second of
// each main scene and page memory after a full play, in headless chromium with software WebGL held to
// two cores. Run by bash bench/web.sh after bash scripts/web.sh.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const b = require("../../tests/web/browser.js");

const engine = b.engineOf("chromium");
const targets = { servedMB: 8, firstFrameS: 2, memoryMB: 300 };
const scenes = ["ConsentScene", "CarSelectionScene1", "DirtDriveScene", "CarWashingscene", "Lastscene"];
const cores = "0,1";

// Every file as the server sends it to a browser that takes gzip.
function servedBytes() {
  let total = 0;
  const rows = [];
  for (const f of fs.readdirSync(b.www).sort()) {
    const raw = fs.readFileSync(path.join(b.www, f));
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    total += gz;
    rows.push(`  ${f.padEnd(22)} ${(raw.length / 1e6).toFixed(2).padStart(6)} MB raw ${(gz / 1e6).toFixed(2).padStart(6)} MB gzip`);
  }
  return { total, rows };
}

// A whole play from a first start, made of the scenario tests' own steps: the consent panel answered,
// the title screen, a car chosen, the dirt drive, the whole wash with its panels, the ads closed at each
// scene change, and the final drive with the pedal held, then home. On the page's own frame clock.
function fullPlayScript() {
  return b.scenarioSteps("shell_first_start_accept.txt") +
         // The title's car differs from the virtual clock's (its random draws follow the frames): no
         // expectations about one car.
         b.scenarioSteps("shell_return_home.txt", "expect-scene Lastscene").split("\n")
           .filter((l) => !/Cars\/Car\d/.test(l)).join("\n") + [
    "# The final drive: the ad closed, the pedal held, the car coasting to a stop, then home.",
    "wait 2.1",
    "tap-object HouseAd/Card/Close",
    "press 230 230",
    "wait 5",
    "release",
    "wait 2",
    "tap-object Canvas/Home",
    "wait 0.6",
    "expect-scene ConsentScene",
    "",
  ].join("\n");
}

// Resident and proportional set sizes (MB) of some processes, from /proc.
function memoryMB(pids) {
  let rss = 0, pss = 0;
  for (const pid of pids) {
    try {
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      rss += Number((/^Rss:\s+(\d+)/m.exec(rollup) || [0, 0])[1]);
      pss += Number((/^Pss:\s+(\d+)/m.exec(rollup) || [0, 0])[1]);
    } catch (e) { /* gone */ }
  }
  return { rss: rss / 1024, pss: pss / 1024 };
}

// The browser's renderer and GPU processes, anywhere below it (chromium starts them through its zygote,
// so they are not the browser's own children).
function browserProcesses(browser) {
  const parent = new Map();
  const args = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      parent.set(d, stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      args.set(d, fs.readFileSync(`/proc/${d}/cmdline`, "utf8").split("\0").join(" "));
    } catch (e) { /* gone */ }
  }
  const top = String(browser.process().pid);
  const below = (pid) => { for (let p = parent.get(pid); p; p = parent.get(p)) if (p === top) return true; return false; };
  const out = { renderer: [], gpu: [] };
  for (const [pid, a] of args) {
    if (!below(pid)) continue;
    if (a.includes("--type=renderer") && !a.includes("--extension-process")) out.renderer.push(pid);
    if (a.includes("--type=gpu-process")) out.gpu.push(pid);
  }
  return out;
}

// Frames the page draws in a few seconds: the game waits for each of the browser's frames.
async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const tick = () => {
      n++;
      if (performance.now() - t0 < s * 1000) requestAnimationFrame(tick);
      else resolve(n / ((performance.now() - t0) / 1000));
    };
    requestAnimationFrame(tick);
  }), seconds);
}

(async () => {
  const size = servedBytes();
  console.log("served files:\n" + size.rows.join("\n"));
  const report = [`served (gzip): ${(size.total / 1e6).toFixed(2)} MB (target <= ${targets.servedMB} MB)`];

  const site = b.siteFolder("carwash-bench-site-");
  fs.mkdirSync(path.join(site, "scripts"));
  fs.writeFileSync(path.join(site, "scripts/full-play.txt"), fullPlayScript());
  const server = await b.serve(engine, site);
  // Two cores for the whole browser, as a modest phone has.
  const browser = await b.launch(engine, { cores });
  try {
    // First frame: from the start of navigation to the game's first drawn frame, on a first visit (an
    // empty cache) and on the next one (the offline copy installed).
    const firstFrames = [];
    for (const visit of ["first visit", "next visit"]) {
      const page = await browser.open(server.url + "?fresh=1"), log = page.log;
      await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
      const t = await page.evaluate(() => new Promise((resolve) => {
        const look = () => {
          const m = performance.getEntriesByName("carwash-first-frame")[0];
          const data = performance.getEntriesByType("resource").find((r) => r.name.endsWith("/carwash.data"));
          if (m) resolve({ frame: m.startTime / 1000, data: data ? data.responseEnd / 1000 : 0 });
          else setTimeout(look, 50);
        };
        look();
      }));
      await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
      firstFrames.push(`${t.frame.toFixed(2)} s on the ${visit} (the data file in by ${t.data.toFixed(2)} s)`);
      await page.close();
    }
    report.push(`first frame after navigation: ${firstFrames.join(", ")} (target <= ${targets.firstFrameS} s)`);

    for (const scene of scenes) {
      const p = await browser.open(server.url + `?fresh=1&scene=${scene}&pref=AppConstant=1`), l = p.log;
      await b.waitForLine(l, "[debug] renderer: WebGL", 30000);
      await b.sleep(1500);  // past the scene's first steps
      const fps = await framesPerSecond(p, 5);
      report.push(`fps ${scene.padEnd(20)} ${fps.toFixed(1)}`);
      await p.close();
    }

    // On a tablet drawing the reference 1920 x 1080, where the scripts' fixed points are.
    const play = await browser.open(server.url + "?fresh=1&script=scripts/full-play.txt", { viewport: b.tablet });
    const playLog = play.log;
    const end = playLog[await b.waitForLine(playLog, /^scenario (passed|failed):/, 240000)];
    await b.sleep(1000);
    // The page's renderer is the one holding the game's memory, the biggest; chromium keeps another one
    // ready for the next page.
    const procs = browserProcesses(browser.raw);
    const renderers = procs.renderer.map((pid) => memoryMB([pid])).sort((x, y) => y.pss - x.pss);
    const page = renderers[0] || { rss: 0, pss: 0 }, gpu = memoryMB(procs.gpu);
    const heap = await play.raw.metrics();
    const game = await play.evaluate(() => ({ size: Module.HEAP8.length / 1048576,
                                              used: Module._carwash_web_heap_in_use() / 1048576 }));
    report.push(`full play: ${end}`);
    report.push(`memory after it: the page's renderer ${page.rss.toFixed(0)} MB resident, ${page.pss.toFixed(0)} MB ` +
                `proportional (target <= ${targets.memoryMB} MB); of it the game's memory ${game.size.toFixed(0)} MB ` +
                `at its peak, ${game.used.toFixed(0)} MB in use at the end, and the JS heap ` +
                `${(heap.JSHeapUsedSize / 1048576).toFixed(0)} MB`);
    report.push(`  other renderers: ${renderers.slice(1).map((r) => `${r.rss.toFixed(0)} MB resident, ` +
                `${r.pss.toFixed(0)} MB proportional`).join("; ") || "none"}; GPU process ${gpu.rss.toFixed(0)} MB ` +
                `resident, ${gpu.pss.toFixed(0)} MB proportional`);
  } finally {
    await browser.close();
    server.stop();
  }
  console.log("\n" + report.join("\n"));
})().catch((e) => {
  console.log("bench failed: " + (e.stack || e));
  process.exit(1);
});
