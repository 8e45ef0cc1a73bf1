// The browser build's figures (a benchmark, not a test), in each of the three engines held to two cores
// (CARWASH_BENCH_CORES, default 0,1) with software WebGL, as a 20:9 phone and a 4:3 tablet: frames per
// second in the car carousel, the dirt drive (racing), the wash bay (scrubbing) and the final drive
// (racing), each with the game's own work per frame (its step and its WebGL calls, apart from what the
// browser does to run those calls and show the page), and beside them the browser's floor (a canvas of
// the size the game settled at, scaled up to the page and only cleared each frame); the time to the
// first frame and the bytes downloaded on a first and a next visit; and page memory after a full play. It ends with one
// table of every figure (the README shows it), with the date and the machine's load.
//   node bench/web/browser_bench.js [chromium] [firefox] [webkit]      (all three by default)
// Run by bash bench/web.sh, which builds the browser version first.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const b = require("../../tests/web/browser.js");

const cores = process.env.CARWASH_BENCH_CORES || "0,1";   // a taskset list
// In Chromium; the other engines are reported beside it, with 50 frames a second as their floor.
const targets = { fps: 60, otherFps: 50, firstVisitS: 1.5, nextVisitS: 0.7, memoryMB: 200, servedMB: 8 };
// The frames of the last seconds of a scene's busy part, once the canvas has kept its size this long and
// for this many frames (a weak device steps its drawing size down while frames come late: up to two
// windows of 120 frames or 6 s a step).
const measureSeconds = 5, settledSeconds = 10, settledFrames = 2 * 120 + 30, busySeconds = 90;

// The scenes of the play, each in its busiest moment: set up, then kept busy for longer than the measure.
const wavy = (n) => Array.from({ length: n }, (_, i) => [`move ${600 + 680 * (i % 2)} ${300 + 40 * (i % 7)}`, "wait 0.1"]).flat();
const turns = (n) => Array(n).fill(["tap-object LeftArrow", "wait 1", "tap-object RightArrow", "wait 1"]).flat();
const plays = [
  { key: "carousel", label: "car carousel", scene: "CarSelectionScene1",
    setUp: ["wait 0.5", "tap-object Canvas/StartButton", "wait 4"],
    busy: turns(busySeconds / 2) },
  { key: "dirt", label: "dirt drive, racing", scene: "DirtDriveScene",
    setUp: ["wait 0.3", "press 230 230", "wait 1"], busy: [`wait ${busySeconds}`, "release"] },
  { key: "wash", label: "wash bay, scrubbing", scene: "CarWashingscene",
    setUp: ["wait 2.5", "tap-object Canvas/UiButtons/Soapbtn", "wait 0.5", "press-object Tools/Soap"], busy: [...wavy(busySeconds * 10), "release"] },
  { key: "final", label: "final drive, racing", scene: "Lastscene",
    setUp: ["wait 0.3", "press 230 230", "wait 1"], busy: [`wait ${busySeconds}`, "release"] },
];

// Every file of the site (its folders too, such as the privacy pages) as the server sends it to a browser
// that takes gzip.
function servedBytes(dir = b.www) {
  let total = 0;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    total += e.isDirectory() ? servedBytes(p) : zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
  }
  return total;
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

// The browser's floor: a canvas of w x h, scaled up to the page as the game's is, cleared each frame and
// nothing more.
const floorPage = `<!doctype html><html><head><meta charset="utf-8"><link rel="stylesheet" href="page.css"></head>
<body><canvas id="canvas"></canvas><script src="floor.js"></script></body></html>
`;
const floorScript = `"use strict";
var q = new URLSearchParams(location.search), canvas = document.getElementById("canvas");
canvas.width = Number(q.get("w")) || 640;
canvas.height = Number(q.get("h")) || 360;
var gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false });
var frames = 0;
function frame() {
  frames++;
  gl.clearColor((frames % 60) / 60, 0.7, 0.9, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
window.floorFrames = function () { return frames; };
`;

function site() {
  const dir = b.siteFolder("carwash-bench-site-");
  fs.writeFileSync(path.join(dir, "floor.html"), floorPage);
  fs.writeFileSync(path.join(dir, "floor.js"), floorScript);
  fs.mkdirSync(path.join(dir, "scripts"));
  fs.writeFileSync(path.join(dir, "scripts/full-play.txt"), fullPlayScript());
  for (const p of plays)
    fs.writeFileSync(path.join(dir, `scripts/${p.key}.txt`), [...p.setUp, "dump measure", ...p.busy, ""].join("\n"));
  return dir;
}

// --- memory ----------------------------------------------------------------------------------------------

// Every process below this one (the browsers this bench started, their drivers and helpers): pid ->
// { name, args }.
function ourProcesses() {
  const parent = new Map(), info = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      parent.set(d, stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      info.set(d, { name: stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")),
                    args: fs.readFileSync(`/proc/${d}/cmdline`, "utf8").split("\0").join(" ") });
    } catch (e) { /* gone */ }
  }
  const me = String(process.pid);
  const below = (pid) => { for (let p = parent.get(pid); p; p = parent.get(p)) if (p === me) return true; return false; };
  return new Map([...info].filter(([pid]) => below(pid)));
}

// Resident and proportional set sizes (MB) of a process, from /proc.
function memoryMB(pid) {
  try {
    const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    const kb = (key) => Number((new RegExp(`^${key}:\\s+(\\d+)`, "m").exec(rollup) || [0, 0])[1]);
    return { rss: kb("Rss") / 1024, pss: kb("Pss") / 1024 };
  } catch (e) {
    return { rss: 0, pss: 0 };
  }
}

// The process that holds the page (the biggest of the engine's page processes) and the one that draws
// for it where the engine has one apart.
function pageMemory(engine) {
  const kinds = {
    chromium: { page: (p) => / --type=renderer/.test(p.args) && !/--extension-process/.test(p.args),
                gpu: (p) => / --type=gpu-process/.test(p.args) },
    firefox: { page: (p) => /-contentproc/.test(p.args) && / tab\s*$/.test(p.args), gpu: (p) => /-contentproc.* gpu\s*$/.test(p.args) },
    webkit: { page: (p) => p.name.startsWith("WebKitWebProces"), gpu: (p) => p.name.startsWith("WebKitGPUProces") },
  }[engine];
  const procs = [...ourProcesses()];
  const pages = procs.filter(([, p]) => kinds.page(p)).map(([pid]) => memoryMB(pid)).sort((x, y) => y.pss - x.pss);
  const gpu = procs.filter(([, p]) => kinds.gpu(p)).map(([pid]) => memoryMB(pid))
    .reduce((a, m) => ({ rss: a.rss + m.rss, pss: a.pss + m.pss }), { rss: 0, pss: 0 });
  return { page: pages[0] || { rss: 0, pss: 0 }, gpu };
}

// --- one engine --------------------------------------------------------------------------------------------

const sample = (page) => page.evaluate(() => ({ frames: Module._carwash_web_frames_shown(), at: performance.now(),
                                                work: Module._carwash_web_frame_work_ms(0),
                                                draw: Module._carwash_web_frame_work_ms(1),
                                                canvas: [Module.canvas.width, Module.canvas.height] }));

async function visitFigures(page, server, from) {
  await b.waitForLine(page.log, "[debug] renderer: WebGL", 60000);
  const t = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const m = performance.getEntriesByName("carwash-first-frame")[0];
      if (m) resolve(m.startTime / 1000);
      else setTimeout(look, 50);
    };
    look();
  }));
  // Its steps, in s from the page's start: the game's code and its data downloaded (or read from the
  // offline copy), the runtime ready (code compiled, data unpacked), the WebGL context made.
  const steps = await page.evaluate(() => {
    const at = (name) => { const m = performance.getEntriesByName(name)[0]; return m ? m.startTime / 1000 : null; };
    const got = (file) => {
      const r = performance.getEntriesByType("resource").find((e) => e.name.split("?")[0].endsWith(file));
      return r ? r.responseEnd / 1000 : null;
    };
    return { script: got("carwash.js"), code: got("carwash.wasm"), data: got("carwash.data"),
             runtime: at("carwash-runtime"), webgl: at("carwash-webgl") };
  });
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => null));
  await b.sleep(2000);  // the banner, the house ads, the service worker's own copies
  const sent = server.sent ? server.sent.slice(from).filter((r) => r.method !== "HEAD") : null;
  return { firstFrame: t, steps, bytes: sent ? sent.reduce((a, r) => a + r.headers + r.body, 0) : null };
}

async function shapeFigures(engine, server, shape, viewport) {
  const out = {};
  const browser = await b.launch(engine, { cores, scale: Math.round(viewport.deviceScaleFactor) });
  try {
    for (const visit of ["first", "next"]) {
      const from = server.sent ? server.sent.length : 0;
      const page = await browser.open(server.url + "?fresh=1", { viewport });
      Object.assign(out, Object.fromEntries(Object.entries(await visitFigures(page, server, from))
        .map(([k, v]) => [`${k}.${visit}`, v])));
      if (!out.ratio) out.ratio = await page.evaluate(() => devicePixelRatio);
      await page.close();
    }
    for (const p of plays) {
      const page = await browser.open(server.url + `?fresh=1&scene=${p.scene}&pref=AppConstant=1&script=scripts/${p.key}.txt`,
                                      { viewport });
      await b.waitForLine(page.log, "dump measure {", 60000);
      // A sample a second until the canvas has kept its size for a while; the figure is of the last
      // seconds.
      const samples = [await sample(page)];
      const settled = () => {
        const last = samples[samples.length - 1];
        const since = samples.findIndex((x, i) => samples.slice(i).every((y) => String(y.canvas) === String(last.canvas)));
        return (last.at - samples[since].at) / 1000 >= Math.max(settledSeconds, measureSeconds) &&
               last.frames - samples[since].frames >= settledFrames;
      };
      while (!settled() && (samples[samples.length - 1].at - samples[0].at) / 1000 < busySeconds - 2 * measureSeconds) {
        await b.sleep(1000);
        samples.push(await sample(page));
      }
      const z = samples[samples.length - 1];
      const a = samples.find((x) => (z.at - x.at) / 1000 <= measureSeconds + 0.5);
      const failed = page.log.find((l) => l.startsWith("scenario failed:"));
      if (failed) throw new Error(`${engine}, ${shape}, ${p.label}: ${failed}`);
      out[`fps.${p.key}`] = (z.frames - a.frames) / ((z.at - a.at) / 1000);
      out[`work.${p.key}`] = (z.work - a.work) / Math.max(1, z.frames - a.frames);
      out[`draw.${p.key}`] = (z.draw - a.draw) / Math.max(1, z.frames - a.frames);
      out[`drawn.${p.key}`] = z.canvas.join(" x ") + (settled() ? "" : ", still stepping down");
      await page.close();
    }
    // The floor, at the size the carousel settled at.
    const [w, h] = out["drawn.carousel"].split(/ x |,/).map(Number);
    const floor = await browser.open(server.url + `floor.html?w=${w}&h=${h}`, { viewport });
    await b.sleep(3000);
    const frames = () => floor.evaluate(() => [window.floorFrames(), performance.now()]);
    const [f0, t0] = await frames();
    await b.sleep(measureSeconds * 1000);
    const [f1, t1] = await frames();
    out.floor = (f1 - f0) / ((t1 - t0) / 1000);
    out.floorSize = `${w} x ${h}`;
    await floor.close();
  } finally {
    await browser.close();
  }
  return out;
}

// Page memory after a full play, on a tablet drawing the reference 1920 x 1080 where the scripts' fixed
// points are.
async function memoryFigures(engine, server) {
  const browser = await b.launch(engine, { cores, scale: b.tablet.deviceScaleFactor });
  try {
    const play = await browser.open(server.url + "?fresh=1&script=scripts/full-play.txt", { viewport: b.tablet });
    const end = play.log[await b.waitForLine(play.log, /^scenario (passed|failed):/, 400000)];
    if (!end.startsWith("scenario passed:")) throw new Error(`${engine}, the full play: ${end}`);
    await b.sleep(1500);
    const m = pageMemory(engine);
    const game = await play.evaluate(() => ({ peak: Module.HEAP8.length / 1048576,
                                              used: Module._carwash_web_heap_in_use() / 1048576 }));
    return { ...m, game };
  } finally {
    await browser.close();
  }
}

// --- the table -----------------------------------------------------------------------------------------------

const f1 = (v) => (v === undefined || v === null ? "-" : v.toFixed(1));
const f2 = (v) => (v === undefined || v === null ? "-" : v.toFixed(2));
const kb = (v) => (v === undefined || v === null ? "not counted" : v >= 1e6 ? (v / 1e6).toFixed(2) + " MB" : (v / 1e3).toFixed(1) + " KB");

function table(results, memory, engines) {
  const columns = [];
  for (const e of engines) for (const s of Object.keys(b.shapes)) if (results[e] && results[e][s]) columns.push([e, s]);
  const head = columns.map(([e, s]) => `${e} ${s}${results[e][s].ratio !== b.shapes[s].deviceScaleFactor ? ` (ratio ${results[e][s].ratio})` : ""}`);
  const rows = [`| figure | ${head.join(" | ")} | target in chromium |`, `|---|${columns.map(() => "---").join("|")}|---|`];
  const row = (label, get, target) => rows.push(`| ${label} | ${columns.map(([e, s]) => get(results[e][s], e)).join(" | ")} | ${target} |`);
  for (const p of plays) {
    row(`fps, ${p.label}`, (r) => `${f1(r[`fps.${p.key}`])} (${r[`drawn.${p.key}`]})`, `>= ${targets.fps}`);
    row(`the game's work a frame, ${p.label} (of which WebGL calls)`,
        (r) => `${f2(r[`work.${p.key}`])} ms (${f2(r[`draw.${p.key}`])})`, "");
  }
  row("fps, a canvas only cleared (the browser's floor)", (r) => `${f1(r.floor)} (${r.floorSize})`, "");
  row("first frame, first visit", (r) => `${f2(r["firstFrame.first"])} s`, `<= ${targets.firstVisitS} s`);
  row("first frame, next visit", (r) => `${f2(r["firstFrame.next"])} s`, `<= ${targets.nextVisitS} s`);
  const steps = (st) => st ? `script ${f2(st.script)}, code ${f2(st.code)}, data ${f2(st.data)}, ready ${f2(st.runtime)}, ` +
                             `WebGL ${f2(st.webgl)}` : "-";
  row("first visit's steps, s (files in, runtime ready, context made)", (r) => steps(r["steps.first"]), "");
  row("next visit's steps, s", (r) => steps(r["steps.next"]), "");
  row("downloaded, first visit", (r) => kb(r["bytes.first"]), "each file once");
  row("downloaded, next visit", (r) => kb(r["bytes.next"]), "< 100 KB");
  row("page memory after a full play (resident / proportional)", (r, e) => {
    const m = memory[e];
    return m ? `${m.page.rss.toFixed(0)} / ${m.page.pss.toFixed(0)} MB` : "-";
  }, `<= ${targets.memoryMB} MB`);
  return rows.join("\n");
}

(async () => {
  const wanted = process.argv.slice(2).length ? process.argv.slice(2) : b.engines;
  const load = () => os.loadavg().map((l) => l.toFixed(1)).join(", ");
  const started = new Date();
  console.log(`browser bench, ${started.toISOString()}, ${os.cpus().length} cores, load ${load()}; ` +
              `served ${(servedBytes() / 1e6).toFixed(2)} MB gzip (target <= ${targets.servedMB} MB)`);
  const results = {}, memory = {}, engines = [];
  const dir = site();
  for (const engine of wanted) {
    const why = b.missing(engine);
    if (why) {
      console.log(`${engine}: skipped (${why})`);
      continue;
    }
    engines.push(engine);
    results[engine] = {};
    const server = await b.serve(engine, dir);
    try {
      for (const [shape, viewport] of Object.entries(b.shapes)) {
        results[engine][shape] = await shapeFigures(engine, server, shape, viewport);
        console.log(`${engine} ${shape}: ${JSON.stringify(results[engine][shape])} (load ${load()})`);
      }
      memory[engine] = await memoryFigures(engine, server);
      const m = memory[engine];
      console.log(`${engine} after a full play: the page ${m.page.rss.toFixed(0)} MB resident, ${m.page.pss.toFixed(0)} MB ` +
                  `proportional; drawing apart ${m.gpu.rss.toFixed(0)} / ${m.gpu.pss.toFixed(0)} MB; the game's memory ` +
                  `${m.game.peak.toFixed(0)} MB at its peak, ${m.game.used.toFixed(0)} MB in use at the end (load ${load()})`);
    } finally {
      server.stop();
      if (server.root !== dir) fs.rmSync(server.root, { recursive: true, force: true });
    }
  }
  fs.rmSync(dir, { recursive: true, force: true });
  console.log(`\n${started.toISOString().slice(0, 16).replace("T", " ")} UTC, two cores (taskset -c ${cores}), ` +
              `load at the end ${load()}:\n`);
  console.log(table(results, memory, engines));
})().catch((e) => {
  console.log("bench failed: " + (e.stack || e));
  process.exit(1);
});
