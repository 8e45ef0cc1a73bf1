// Memory over a long play in the browser (a benchmark, not a test): the monkey plays in the wash bay of
// the browser build for 30 minutes (CARWASH_SOAK_MINUTES sets another length) in headless chromium with
// software WebGL held to two cores, on a tablet drawing 1920 x 1080. Once a minute it reads the page's
// renderer process (resident and proportional), the game's memory (as large as it ever grew: a page's
// memory never shrinks) and the part of it in use. Run by bash bench/web-soak.sh after bash scripts/web.sh.
"use strict";
const fs = require("fs");
const b = require("../../tests/web/browser.js");

const engine = b.engineOf("chromium");
const minutes = Number(process.env.CARWASH_SOAK_MINUTES) > 0 ? Number(process.env.CARWASH_SOAK_MINUTES) : 30;
const cores = "0,1";

function memoryMB(pid) {
  try {
    const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    const field = (name) => Number((new RegExp(`^${name}:\\s+(\\d+)`, "m").exec(rollup) || [0, 0])[1]) / 1024;
    return { rss: field("Rss"), pss: field("Pss") };
  } catch (e) {
    return { rss: 0, pss: 0 };
  }
}

// The page's renderer: of the browser's renderer processes, the one holding the most.
function pageRenderer(browser) {
  const top = String(browser.raw.process().pid);
  const parent = new Map();
  const renderers = [];
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      parent.set(d, stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      const args = fs.readFileSync(`/proc/${d}/cmdline`, "utf8");
      if (args.includes("--type=renderer") && !args.includes("--extension-process")) renderers.push(d);
    } catch (e) { /* gone */ }
  }
  const below = (pid) => { for (let p = parent.get(pid); p; p = parent.get(p)) if (p === top) return true; return false; };
  return renderers.filter(below).map((pid) => memoryMB(pid)).sort((x, y) => y.pss - x.pss)[0] || { rss: 0, pss: 0 };
}

(async () => {
  const server = await b.serve(engine);
  // Two cores for the whole browser, as a modest phone has.
  const browser = await b.launch(engine, { cores });
  const rows = [];
  try {
    const page = await browser.open(server.url + "?fresh=1&scene=CarWashingscene&seed=1&monkey=100000000",
                                    { viewport: b.tablet });
    const log = page.log;
    await b.waitForLine(log, "[debug] renderer: WebGL", 60000);
    const started = Date.now();
    for (let minute = 0; minute <= minutes; ++minute) {
      const wait = started + minute * 60000 - Date.now();
      if (wait > 0) await b.sleep(wait);
      const game = await page.evaluate(() => ({ size: Module.HEAP8.length / 1048576,
                                                used: Module._carwash_web_heap_in_use() / 1048576 }));
      const r = pageRenderer(browser);
      const kept = log.filter((l) => l.includes("Garage: kept car ")).length;
      const row = `${String(minute).padStart(3)} min  renderer ${r.rss.toFixed(0).padStart(5)} MB resident ` +
                  `${r.pss.toFixed(0).padStart(5)} MB proportional  game memory ${game.size.toFixed(0).padStart(4)} MB, ` +
                  `${game.used.toFixed(0).padStart(4)} MB in use  cars kept ${kept}`;
      rows.push(row);
      console.log(row);
      // The page's console lines stay with the page; the test harness need not keep them all.
      if (log.length > 100000) log.splice(0, log.length - 1000);
    }
    const errors = log.filter((l) => l.startsWith("[pageerror]"));
    console.log(`\nsoak in the browser: ${minutes} minutes of monkey play in the wash bay; ` +
                `first ${rows[0].trim()}; last ${rows[rows.length - 1].trim()}; page errors: ${errors.length}`);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.log("soak failed: " + (e.stack || e));
  process.exit(1);
});
