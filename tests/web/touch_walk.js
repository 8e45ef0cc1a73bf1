// A child's walk through the browser build with real touches, in one engine at one shape, for looking at:
//   NODE_PATH=build-web/node/node_modules node tests/web/touch_walk.js ENGINE phone|tablet OUT_DIR [PART,...]
// PARTs (default all): exit (the Back gesture's panel), parents (the held button, the gate, the corner),
// playroom (the drawing board's three ways of drawing), garage, wash (the carousel and its swipe, the dirt
// drive, the whole wash bay, the decorations, the final drive). Each screen is saved as
// OUT_DIR/ENGINE-SHAPE-SCENE.png; OUT_DIR/ENGINE-SHAPE-notes.txt says what was checked: controls off the
// screen, in the safe area (the phone is given a notch and a home bar) or under the banner, and where a
// tool's stroke painted (the changed pixels) against where the finger went. Nothing here passes or fails:
// open the pictures. Full-screen ads are closed as a child would, with their close button.
"use strict";
const fs = require("fs");
const path = require("path");
const b = require("./browser.js");

const engine = b.engineOf(process.argv[2]);
const shapeName = process.argv[3];
const viewport = b.shapes[shapeName];
const out = process.argv[4] || "touch-walk";
if (!viewport) {
  console.log("usage: node touch_walk.js chromium|firefox|webkit phone|tablet OUT_DIR [PART,...]");
  process.exit(2);
}
const parts = (process.argv[5] || "all").split(",");
const want = (p) => parts.includes("all") || parts.includes(p);
const shape = shapeName === "phone" ? "20x9" : "4x3";
fs.mkdirSync(out, { recursive: true });
const notes = [];
const note = (s) => { console.log(`[${engine} ${shape}] ${s}`); notes.push(s); };

let page, log;
let lastDump = null;

// The page runs a script that only dumps the scene every 0.4 s while the fingers play: the newest dump
// after now says where everything is.
async function dump(timeout = 20000) {
  const start = log.length;
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    for (let i = log.length - 1; i >= start; i--) {
      if (log[i].startsWith("dump d ")) {
        lastDump = JSON.parse(log[i].slice(7));
        // Keep the log small: old dumps go.
        for (let k = 0; k < log.length; k++) if (log[k].startsWith("dump d ")) log[k] = "dump d (dropped)";
        return lastDump;
      }
    }
    await b.sleep(100);
  }
  throw new Error("no dump within " + timeout);
}
function obj(d, p) {
  return d.objects.find((o) => o.path === p);
}
function activePaths(d, prefix = "") {
  return d.objects.filter((o) => o.active && o.path.startsWith(prefix) && (o.rect || o.bounds)).map((o) => o.path);
}
function cssOf(d, r) {
  const [w, h] = d.screen;
  return [(r[0] + r[2] / 2) * viewport.width / w, (h - (r[1] + r[3] / 2)) * viewport.height / h];
}
function rectCss(d, r) {
  const [w, h] = d.screen;
  return { left: r[0] * viewport.width / w, right: (r[0] + r[2]) * viewport.width / w,
           top: (h - r[1] - r[3]) * viewport.height / h, bottom: (h - r[1]) * viewport.height / h };
}
async function where(p, { fresh = true } = {}) {
  const d = fresh ? await dump() : lastDump;
  const o = obj(d, p);
  if (!o) throw new Error(`no object ${p} in ${d.scene}; active: ${activePaths(d).slice(0, 80).join(" ")}`);
  if (!o.active) throw new Error(`${p} is not active in ${d.scene}`);
  const r = o.rect || o.bounds;
  if (!r) throw new Error(`${p} has no rect`);
  return { at: cssOf(d, r), d, o, r };
}
async function tapObj(p, opts) {
  const { at } = await where(p, opts);
  await page.tap(at[0], at[1]);
  return at;
}
async function holdObj(p, ms) {
  const { at } = await where(p);
  // WebKit draws a few frames a second on this loaded machine, and the game's clock counts at most a
  // tenth of a second a frame: a hold lasts longer in real time for the same game time.
  await page.hold(at[0], at[1], engine === "webkit" ? ms * 3 : ms);
}
async function expectScene(name, timeout = 20000) {
  const until = Date.now() + timeout;
  let d;
  while (Date.now() < until) {
    d = await dump();
    if (d.scene === name) return d;
    await adIn(d);
  }
  throw new Error(`scene ${d && d.scene}, not ${name}`);
}
async function waitActive(p, timeout = 20000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    const d = await dump();
    const o = obj(d, p);
    if (o && o.active) return d;
    await adIn(d);
  }
  throw new Error(`${p} never active`);
}
// A full-screen ad in the way: closed as a child would, with its close button.
async function clearAd(tries = 8) {
  for (let i = 0; i < tries; i++) {
    const d = await dump();
    const close = obj(d, "HouseAd/Card/Close");
    if (close && close.active) {
      await shot("ad-" + d.scene);
      await b.sleep(1500);
      await tapObj("HouseAd/Card/Close");
      await b.sleep(800);
      return true;
    }
    await b.sleep(300);
  }
  return false;
}
async function adIn(d) {
  const close = obj(d, "HouseAd/Card/Close");
  if (!close || !close.active) return;
  note(`an ad over ${d.scene}`);
  await shot("ad-" + d.scene);
  await b.sleep(1500);
  await tapObj("HouseAd/Card/Close");
  await b.sleep(800);
}
async function shot(name) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(out, `${engine}-${shape}-${name}.png`), png);
}

// A finger drawn along points (CSS px) over ms.
async function drag(points, ms) {
  // A real finger reports every few pixels: no jump longer than 12 CSS px.
  const dense = [points[0]];
  for (const p of points.slice(1)) {
    const q = dense[dense.length - 1], n = Math.max(1, Math.ceil(Math.hypot(p[0] - q[0], p[1] - q[1]) / 12));
    for (let i = 1; i <= n; i++) dense.push([q[0] + (p[0] - q[0]) * i / n, q[1] + (p[1] - q[1]) * i / n]);
  }
  points = dense.map(([x, y]) => [Math.min(viewport.width - 2, Math.max(1, x)), Math.min(viewport.height - 2, Math.max(1, y))]);
  const stepMs = Math.max(8, ms / (points.length - 1));
  if (engine === "webkit") {
    const actions = [{ type: "pointerMove", x: Math.round(points[0][0]), y: Math.round(points[0][1]), origin: "viewport", duration: 0 },
                     { type: "pointerDown", button: 0 }, { type: "pause", duration: 60 }];
    for (const p of points.slice(1)) actions.push({ type: "pointerMove", x: Math.round(p[0]), y: Math.round(p[1]), origin: "viewport", duration: Math.round(stepMs) });
    actions.push({ type: "pause", duration: 60 }, { type: "pointerUp", button: 0 });
    await page.wd.send("POST", `/session/${page.sid}/actions`, { actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }] });
    return;
  }
  const t = page.raw.touchscreen;
  await t.touchStart(Math.round(points[0][0]), Math.round(points[0][1]));
  await b.sleep(50);
  for (const p of points.slice(1)) {
    // Small steps between the points.
    await t.touchMove(Math.round(p[0]), Math.round(p[1]));
    await b.sleep(stepMs);
  }
  await b.sleep(50);
  await t.touchEnd();
}
function line(a, z, n) {
  const pts = [];
  for (let i = 0; i <= n; i++) pts.push([a[0] + (z[0] - a[0]) * i / n, a[1] + (z[1] - a[1]) * i / n]);
  return pts;
}
async function back() {
  await page.evaluate(() => { history.back(); });
}

// Checks: every active UI rect a child presses is on screen and clear of the safe area.
const inset = shapeName === "phone" ? [130, 0, 130, 60] : [0, 0, 0, 0];
function bannerRect(d) {
  const o = d.objects.find((x) => x.active && /banner/i.test(x.path) && x.rect && x.rect[2] > 100);
  return o ? o.rect : null;
}
function offScreen(d, prefixes) {
  const [w, h] = d.screen;
  const bad = [];
  const banner = bannerRect(d);
  for (const o of d.objects) {
    if (!o.active || !(o.rect || o.textRect)) continue;
    if (!prefixes.some((p) => o.path.startsWith(p))) continue;
    if (/Background|Picture|Shelves$|Card$|Panel$|Toys$|Hints$|UiButtons$/.test(o.path)) continue;
    const r = o.textRect || o.rect;
    if (r[2] >= w - 1 && r[3] >= h - 1) continue;   // a dimming layer over the whole screen
    if (r[0] < inset[0] - 1 || r[1] < inset[3] - 1 || r[0] + r[2] > w - inset[2] + 1 || r[1] + r[3] > h - inset[1] + 1) bad.push(`${o.path} [${r.map(Math.round)}]`);
    if (banner && r[1] < banner[1] + banner[3] && r[1] + r[3] > banner[1] && r[0] < banner[0] + banner[2] && r[0] + r[2] > banner[0]) bad.push(`under the banner: ${o.path}`);
  }
  return bad;
}

async function main() {
  const site = b.siteFolder("walk-");
  fs.mkdirSync(path.join(site, "scripts"));
  let script = "frames 2\n";
  for (let i = 0; i < 1500; i++) script += "dump d\nwait 0.4\n";
  fs.writeFileSync(path.join(site, "scripts", "dumps.txt"), script);
  const server = await b.serve(engine, site);
  const browser = await b.launch(engine, { scale: Math.round(viewport.deviceScaleFactor) });
  try {
    page = await browser.open(server.url + "?fresh=1&script=scripts/dumps.txt" + (shapeName === "phone" ? "&safe-area=" + inset.join(",") : ""), { viewport });
    log = page.log;
    await b.waitForLine(log, "[debug] renderer: WebGL", 60000);
    const inner = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
    note(`viewport ${inner}`);
    let d = await dump(60000);
    note(`screen ${d.screen}`);
    await b.sleep(1000);
    await shot("consent");
    note("consent off screen: " + offScreen(await dump(), ["Canvas/"]).join(" "));
    await tapObj("Canvas/Eula/Card/Accept");
    await b.sleep(300);
    await shot("splash");
    d = await expectScene("CarSelectionScene1", 20000);
    await b.sleep(800);
    await shot("title");
    d = await dump();
    note(`banner ${JSON.stringify(bannerRect(d))}; title off screen: ` + offScreen(d, ["Canvas/"]).join(" "));

    if (want("exit")) {
      await back();
      await waitActive("AdManager/AdPanels/exit");
      await b.sleep(500);
      await shot("exit");
      note("exit off screen: " + offScreen(await dump(), ["AdManager/AdPanels/exit"]).join(" "));
      await tapObj("AdManager/AdPanels/exit/No");
      await b.sleep(500);
    }
    for (const name of parts.filter((p) => p !== "all" && p !== "exit")) await runPart(name);
    if (parts.includes("all")) for (const name of ["parents", "playroom", "garage", "wash"]) await runPart(name);
    const errors = log.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]") || l.startsWith("[warning]"));
    note("errors/warnings: " + JSON.stringify([...new Set(errors)].slice(0, 20)));
  } catch (e) {
    note("FAILED: " + e.stack);
    try { await shot("failed"); } catch (e2) { /* gone */ }
  } finally {
    fs.writeFileSync(path.join(out, `${engine}-${shape}-notes.txt`), notes.join("\n") + "\n");
    fs.writeFileSync(path.join(out, `${engine}-${shape}-log.txt`), log.filter((l) => !l.startsWith("dump d")).join("\n") + "\n");
    await browser.close();
    server.stop();
  }
}

async function runPart(name) {
  try {
    await parts_[name]();
  } catch (e) {
    note(`part ${name} FAILED: ${e.stack.split("\n").slice(0, 3).join(" | ")}`);
    try { await shot(name + "-failed"); } catch (e2) { /* gone */ }
  }
}

const parts_ = {
  async parents() {
    await expectScene("CarSelectionScene1");
    await holdObj("Canvas/GrownUps", 2600);
    let d = await waitActive("Canvas/GrownUpsGate");
    await b.sleep(400);
    await shot("gate");
    d = await dump();
    const texts = d.objects.filter((o) => o.active && o.text && o.path.startsWith("Canvas/GrownUpsGate")).map((o) => `${o.path}=${o.text}`);
    note("gate texts: " + texts.join(" | "));
    note("gate off screen: " + offScreen(d, ["Canvas/GrownUpsGate"]).join(" "));
    const answer = gateAnswer(texts.map((t) => t.split("=").slice(1).join("=")));
    note("gate answer " + answer);
    for (const digit of String(answer)) { await tapObj(`Canvas/GrownUpsGate/Card/Pad/Key${digit}`); await b.sleep(250); }
    await tapObj("Canvas/GrownUpsGate/Card/Pad/OK");
    d = await expectScene("ParentsCorner");
    await b.sleep(800);
    await shot("parents");
    note("parents off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    await tapObj("Canvas/Back");
    await expectScene("CarSelectionScene1");
  },
  async playroom() {
    await expectScene("CarSelectionScene1");
    await tapObj("Canvas/PlayroomButton");
    let d = await expectScene("Playroom");
    await b.sleep(1200);
    await shot("playroom");
    d = await dump();
    note("playroom off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    await tapObj("Canvas/DrawingDoor");
    d = await expectScene("DrawingScene");
    await b.sleep(800);
    // Finger paint: a stroke across the middle, and what it changed on the screen.
    const W = viewport.width, H = viewport.height;
    const a = [0.35 * W, 0.45 * H], z = [0.65 * W, 0.6 * H];
    const blank = await page.screenshot();
    await drag(line(a, z, 12), 700);
    await b.sleep(600);
    note(`finger paint: finger from ${a.map(Math.round)} to ${z.map(Math.round)} (css); changed: ${changed(blank, await page.screenshot())}`);
    await shot("drawing");
    // The crayon, then the glitter car.
    await tapObj("Canvas/Crayon");
    await b.sleep(300);
    await drag(line([0.3 * W, 0.7 * H], [0.6 * W, 0.35 * H], 10), 600);
    await b.sleep(500);
    await shot("drawing-crayon");
    await tapObj("Canvas/Glitter");
    await b.sleep(500);
    await drag(line([0.4 * W, 0.4 * H], [0.6 * W, 0.5 * H], 8), 600);
    await b.sleep(400);
    await shot("drawing-glitter");
    note("drawing off screen: " + offScreen(await dump(), ["Canvas/"]).join(" "));
    await tapObj("Canvas/Back");
    await expectScene("Playroom");
    await b.sleep(600);
    await tapObj("Canvas/Back");
    await expectScene("CarSelectionScene1");
  },
  async garage() {
    await expectScene("CarSelectionScene1");
    const d = await dump();
    const door = d.objects.find((o) => o.active && /Garage/i.test(o.path) && o.rect);
    if (!door) throw new Error("no garage button: " + activePaths(d, "Canvas/").join(" "));
    await tapObj(door.path);
    await expectScene("Garage");
    await b.sleep(1200);
    await shot("garage");
    const g = await dump();
    note("garage off screen: " + offScreen(g, ["Canvas/"]).join(" "));
    await tapObj("Canvas/Back");
    await expectScene("CarSelectionScene1");
  },
  async wash() {
    await expectScene("CarSelectionScene1");
    await tapObj("Canvas/StartButton");
    await b.sleep(4000);
    await shot("carousel");
    note("carousel off screen: " + offScreen(await dump(), ["Canvas/", "LeftArrow", "RightArrow"]).join(" "));
    let d = await dump();
    // A swipe right to left steps the ring.
    const W = viewport.width, H = viewport.height;
    const before = d.prefs["selected car"];
    await drag(line([0.7 * W, 0.5 * H], [0.3 * W, 0.52 * H], 6), 300);
    await b.sleep(2500);
    d = await dump();
    note(`swipe: selected car ${before} -> ${d.prefs["selected car"]}`);
    await drag(line([0.3 * W, 0.5 * H], [0.7 * W, 0.52 * H], 6), 300);
    await b.sleep(2500);
    d = await dump();
    note(`swipe back: selected car -> ${d.prefs["selected car"]}`);
    // The car in the middle.
    await page.tap(0.5 * W, 0.5 * H);
    await b.sleep(1500);
    d = await dump();
    await shot("carousel-chosen");
    // An interstitial: its close button.
    for (let i = 0; i < 20; i++) {
      d = await dump();
      const close = d.objects.find((o) => o.active && o.path === "HouseAd/Card/Close");
      if (close) {
        await shot("interstitial");
        await b.sleep(1200);
        await tapObj("HouseAd/Card/Close");
        break;
      }
      if (d.scene === "DirtDriveScene" && i > 6) break;
      await b.sleep(300);
    }
    d = await expectScene("DirtDriveScene");
    await b.sleep(1500);
    await shot("dirtdrive");
    d = await dump();
    note("dirt drive off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    for (let i = 0; i < 6; i++) {
      await holdObj("Canvas/Race", 3500);
      d = await dump();
      const next = obj(d, "Canvas/Next");
      if (next && next.active) break;
      await b.sleep(1500);
    }
    await b.sleep(2500);
    await shot("dirtdrive-dirty");
    await tapObj("Canvas/Next");
    d = await expectScene("CarWashingscene");
    await clearAd();
    await waitActive("Canvas/UiButtons/Soapbtn", 20000);
    await b.sleep(500);
    await shot("washbay");
    d = await dump();
    note("wash off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    const car = carRect(d);
    const scrub = async (tool, n) => {
      const { at } = await where(tool);
      const c = cssOf(d, car), cr = rectCss(d, car);
      const pts = [at];
      for (let i = 0; i < n; i++) {
        pts.push([cr.left + (cr.right - cr.left) * (0.15 + 0.7 * ((i % 2) ? 1 : 0)), c[1] - (cr.bottom - cr.top) * (0.25 - 0.5 * (i / n))]);
      }
      await drag(pts, 400 * n);
    };
    await tapObj("Canvas/UiButtons/Soapbtn");
    await b.sleep(800);
    await toolStroke("Tools/Soap", "soap");
    d = await dump();
    await scrub("Tools/Soap", 8);
    await b.sleep(300);
    await shot("wash-soap");
    for (let i = 0; i < 3; i++) await scrub("Tools/Soap", 8);
    // The shower unlocks 10 s after the first soap stroke.
    await b.sleep(2000);
    await tapObj("Canvas/UiButtons/Showerbtn");
    await b.sleep(800);
    await scrub("Tools/Shower", 8);
    await shot("wash-shower");
    for (let i = 0; i < 3; i++) await scrub("Tools/Shower", 8);
    await tapObj("Canvas/UiButtons/Tyrebtn");
    await b.sleep(800);
    d = await dump();
    const brush = await where("Tools/Brush", { fresh: false });
    const wheels = d.objects.filter((o) => o.active && /^Cars\/Car\d+\/Wheel[01]\/Tyre$/.test(o.path) && o.bounds);
    for (const w of wheels) {
      const c = cssOf(d, w.bounds), hgt = rectCss(d, w.bounds);
      const above = [c[0], Math.max(5, hgt.top - 1.2 * (hgt.bottom - hgt.top))];
      const pts = [brush.at];
      for (let i = 0; i < 16; i++) pts.push(i % 2 ? above : c);
      // The brush scrubs a tyre each time it comes onto it, counted a frame at a time: in webkit (a few
      // frames a second here) each pass takes longer.
      await drag(pts, 16 * (engine === "webkit" ? 700 : 200));
      await b.sleep(300);
    }
    await shot("wash-brush");
    d = await waitActive("Canvas/Nxtbtn1", 15000).catch(async () => { note("rinse button never came; " + activePaths(await dump(), "Canvas/").join(" ")); throw new Error("no rinse"); });
    await b.sleep(2500);
    await tapObj("Canvas/Nxtbtn1");
    await b.sleep(3500);
    await shot("wash-rinse");
    await waitActive("Canvas/Paintbtn", 15000);
    await b.sleep(800);
    await tapObj("Canvas/Paintbtn");
    await b.sleep(800);
    await shot("paint-panel");
    d = await dump();
    note("paint panel off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    const colour = d.objects.find((o) => o.active && o.path.startsWith("Canvas/PaintPanel/") && o.path.includes("Colour_") && !o.path.split("/").pop().includes("Lock"));
    await tapObj(colour.path);
    await b.sleep(800);
    await toolStroke("Tools/Paint", "paint");
    const closeP = await where("Canvas/PaintPanel/Close").catch(() => null);
    if (closeP) { await page.tap(...closeP.at); await b.sleep(800); }
    await tapObj("Canvas/Stylebtn");
    await b.sleep(800);
    await shot("sticker-panel");
    d = await dump();
    note("style panel off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    const sticker = d.objects.find((o) => o.active && o.path.startsWith("Canvas/StylePanel/") && o.path.includes("Sticker_"));
    await tapObj(sticker.path);
    await b.sleep(1000);
    await toolStroke("Tools/Style", "sticker");
    await shot("sticker");
    const closeS = await where("Canvas/StylePanel/Close").catch(() => null);
    if (closeS) { await page.tap(...closeS.at); await b.sleep(800); }
    await tapObj("Canvas/Rimsbtn");
    await b.sleep(800);
    await shot("tyre-panel");
    d = await dump();
    note("rims panel off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    const tyre = d.objects.find((o) => o.active && o.path.startsWith("Canvas/RimsPanel/Tyre_"));
    await tapObj(tyre.path);
    await b.sleep(1000);
    await shot("tyres");
    await waitActive("Canvas/Next", 10000);
    await tapObj("Canvas/Next");
    d = await expectScene("Lastscene", 20000).catch(async () => { const x = await dump(); note("after wash Next: " + x.scene); return x; });
    for (let i = 0; i < 10 && d.scene !== "Lastscene"; i++) {
      const close = obj(d, "HouseAd/Card/Close");
      if (close && close.active) await tapObj("HouseAd/Card/Close");
      await b.sleep(800);
      d = await dump();
    }
    await b.sleep(1000);
    await shot("finaldrive");
    d = await dump();
    note("final drive off screen: " + offScreen(d, ["Canvas/"]).join(" "));
    await holdObj("Canvas/Race", 4000).catch((e) => note("final pedal: " + e.message));
    await b.sleep(500);
    await shot("finaldrive-racing");
  },
};

// A tool taken round the car (so nothing lands on the way) to a known line across its body, then let go:
// what changed on the screen is compared with where the finger went.
async function toolStroke(tool, name) {
  const d = await dump();
  const car = carRect(d), cr = rectCss(d, car), cw = cr.right - cr.left, ch = cr.bottom - cr.top;
  const { at } = await where(tool);
  const y = cr.top + 0.62 * ch, x1 = cr.left + 0.3 * cw, x2 = cr.left + 0.6 * cw;
  const before = await page.screenshot();
  const above = Math.max(8, cr.top - 0.15 * ch), left = Math.max(8, cr.left - 0.12 * cw);
  await drag([at, [at[0], above], [left, above], [left, y], [x2, y]], 2500);
  await b.sleep(1500);
  const after = await page.screenshot();
  fs.writeFileSync(path.join(out, `${engine}-${shape}-${name}.png`), after);
  const diff = changed(before, after);
  note(`${name} stroke: finger along y=${Math.round(y)} from x=${Math.round(left)} to x=${Math.round(x2)} (css); changed: ${diff}`);
}

// Where two screenshots differ: the centre and the box of the changed pixels, in CSS pixels.
function changed(before, after) {
  const A = b.pixels(before), B = b.pixels(after), k = A.width / viewport.width;
  let n = 0, sx = 0, sy = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = 0; y < Math.min(A.height, B.height); y++) {
    for (let x = 0; x < Math.min(A.width, B.width); x++) {
      const o = (y * A.width + x) * A.channels, q = (y * B.width + x) * B.channels;
      const d = Math.abs(A.rows[o] - B.rows[q]) + Math.abs(A.rows[o + 1] - B.rows[q + 1]) + Math.abs(A.rows[o + 2] - B.rows[q + 2]);
      if (d <= 90) continue;
      n++; sx += x; sy += y;
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  if (!n) return "nothing";
  const r = (v) => Math.round(v / k);
  return `centre ${r(sx / n)},${r(sy / n)}, box ${r(x0)},${r(y0)} to ${r(x1)},${r(y1)}`;
}

function carRect(d) {
  const cars = d.objects.filter((o) => o.active && /^Cars\/Car\d+$/.test(o.path) && o.bounds);
  if (cars.length) return cars[0].bounds;
  const any = d.objects.filter((o) => o.active && o.path.startsWith("Cars/") && o.bounds).map((o) => o.bounds);
  if (!any.length) throw new Error("no car");
  const x0 = Math.min(...any.map((r) => r[0])), y0 = Math.min(...any.map((r) => r[1]));
  const x1 = Math.max(...any.map((r) => r[0] + r[2])), y1 = Math.max(...any.map((r) => r[1] + r[3]));
  return [x0, y0, x1 - x0, y1 - y0];
}

function gateAnswer(texts) {
  for (const t of texts) {
    const m = /(\d+)\s*([+x×*−-])\s*(\d+)/.exec(t);
    if (m) {
      const a = Number(m[1]), c = Number(m[3]);
      return m[2] === "+" ? a + c : m[2] === "-" || m[2] === "−" ? a - c : a * c;
    }
  }
  throw new Error("no question in " + texts.join(" | "));
}

main().then(() => process.exit(0), (e) => { console.error(e); process.exit(1); });
