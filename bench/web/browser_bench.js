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

const puppeteer = b.skipUnlessReady();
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

// One play through the three main scenes, made of the scenario tests' own steps.
function fullPlayScript() {
  const part = (name) => fs.readFileSync(path.join(b.root, "tests/scenarios", name), "utf8")
    .split("\n").filter((l) => !/^\s*(#|screenshot |dump )/.test(l)).join("\n");
  return [part("drive_race_until_dirty.txt"), part("washing_full_wash.txt"), part("drive_final_lap.txt")].join("\n");
}

function rssMB(pids) {
  let kb = 0;
  for (const pid of pids) {
    try {
      const m = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
      if (m) kb += Number(m[1]);
    } catch (e) { /* gone */ }
  }
  return kb / 1024;
}

// The browser's renderer and GPU processes: what the page costs the phone.
function pageProcesses(browser) {
  const out = { renderer: [], gpu: [] };
  const list = execFileSync("ps", ["-o", "pid=,args=", "--ppid", String(browser.process().pid)]).toString();
  for (const line of list.split("\n")) {
    const m = /^\s*(\d+)\s+(.*)$/.exec(line);
    if (!m) continue;
    if (m[2].includes("--type=renderer") && !m[2].includes("--extension-process")) out.renderer.push(m[1]);
    if (m[2].includes("--type=gpu-process")) out.gpu.push(m[1]);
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
  // Two cores for the whole browser, as a modest phone has.
  const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "carwash-bench-")), "chromium");
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cores} /usr/bin/chromium "$@"\n`, { mode: 0o755 });
  process.env.CHROMIUM = wrapper;

  const size = servedBytes();
  console.log("served files:\n" + size.rows.join("\n"));
  const report = [`served (gzip): ${(size.total / 1e6).toFixed(2)} MB (target <= ${targets.servedMB} MB)`];

  const site = fs.mkdtempSync(path.join(os.tmpdir(), "carwash-bench-site-"));
  for (const f of fs.readdirSync(b.www)) fs.symlinkSync(path.join(b.www, f), path.join(site, f));
  fs.mkdirSync(path.join(site, "scripts"));
  fs.writeFileSync(path.join(site, "scripts/full-play.txt"), fullPlayScript());
  const server = await b.serve(site);
  const browser = await b.launch(puppeteer, { cores: 2 });
  try {
    // First frame: from the start of navigation to the game's first drawn frame, with a cold cache.
    const { page, log } = await b.openPage(browser, server.url + "?fresh=1");
    await b.waitForLine(log, "[debug] renderer: WebGL", 30000);
    const firstFrame = await page.evaluate(() => new Promise((resolve) => {
      const look = () => {
        const m = performance.getEntriesByName("carwash-first-frame")[0];
        if (m) resolve(m.startTime / 1000); else setTimeout(look, 50);
      };
      look();
    }));
    report.push(`first frame: ${firstFrame.toFixed(2)} s after navigation (target <= ${targets.firstFrameS} s)`);
    await page.close();

    for (const scene of scenes) {
      const { page: p, log: l } = await b.openPage(browser, server.url + `?fresh=1&scene=${scene}&pref=AppConstant=1`);
      await b.waitForLine(l, "[debug] renderer: WebGL", 30000);
      await b.sleep(1500);  // past the scene's first steps
      const fps = await framesPerSecond(p, 5);
      report.push(`fps ${scene.padEnd(20)} ${fps.toFixed(1)}`);
      await p.close();
    }

    const { page: play, log: playLog } = await b.openPage(browser, server.url +
      "?fresh=1&scene=DirtDriveScene&pref=AppConstant=1&script=scripts/full-play.txt");
    const end = playLog[await b.waitForLine(playLog, /^scenario (passed|failed):/, 240000)];
    await b.sleep(1000);
    const procs = pageProcesses(browser);
    const heap = await play.metrics();
    report.push(`full play: ${end}`);
    report.push(`memory after it: page (renderer) ${rssMB(procs.renderer).toFixed(0)} MB, GPU process ` +
                `${rssMB(procs.gpu).toFixed(0)} MB, JS heap ${(heap.JSHeapUsedSize / 1048576).toFixed(0)} MB ` +
                `(target <= ${targets.memoryMB} MB for the page)`);
  } finally {
    await browser.close();
    server.stop();
  }
  console.log("\n" + report.join("\n"));
})().catch((e) => {
  console.log("bench failed: " + (e.stack || e));
  process.exit(1);
});
