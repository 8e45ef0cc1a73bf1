// The page around the game: URL parameters as the game's command line, the loading bar, settings kept
// in the browser (IndexedDB), a scenario script from this site, sound unlocked on the first touch, the
// Back gesture, the goodbye screen, the page for grown-ups when the browser cannot draw, and the
// offline cache.
"use strict";

(function () {
  var params = new URLSearchParams(location.search);
  var settingsDir = "/settings";
  var args = ["--prefs", settingsDir + "/prefs.txt"];
  // Only these parameters exist; each value is one argument of its own, never an option.
  if (params.get("scene")) args.push("--scene", params.get("scene"));
  if (params.get("seed")) args.push("--seed", params.get("seed"));
  if (/^\d{1,9}$/.test(params.get("monkey") || "")) args.push("--monkey", params.get("monkey"));
  params.getAll("pref").forEach(function (p) { args.push("--pref", p); });
  // full-size=1: always draw at the screen's full size, sharp even where frames come slower (by default
  // a weak device draws fewer pixels and the browser scales them up).
  if (params.get("full-size") === "1") args.push("--full-size");
  // The grown-ups' texts in the browser's language (or lang=CODE); a code the game cannot take is left
  // out, and the game speaks English.
  var lang = params.get("lang") || navigator.language || "";
  var langCode = /^[A-Za-z]{2,3}(?:[_-][A-Za-z0-9]{2,8})?$/.exec(lang);
  if (langCode) args.push("--lang", langCode[0]);
  else if (params.get("lang")) console.log("[warning] lang " + lang + ": not a language code; ignored");
  // The page's own texts in the same language (English is written in the page itself), picked as the
  // game picks its catalogue: the code with its region ("pt-BR" is pt_BR), else without it ("pt-PT" is pt).
  var allTexts = window.CARWASH_TEXTS || {};
  var textsCode = langCode ? langCode[0].replace("-", "_").toLowerCase() : "";
  var textsKey = function (code) {
    return Object.keys(allTexts).filter(function (k) { return k.toLowerCase() === code; })[0];
  };
  var pageTexts = allTexts[textsKey(textsCode) || textsKey(textsCode.split("_")[0])] || {};
  function tr(english, values) {
    var t = pageTexts[english] || english;
    return t.replace(/\{([a-z]+)\}/g, function (all, name) { return values && name in values ? values[name] : all; });
  }
  document.querySelectorAll("[data-text]").forEach(function (el) { el.textContent = tr(el.textContent); });
  if (langCode) document.documentElement.lang = langCode[0].replace("_", "-");
  // Buttons keep clear of a notch or rounded corners: the page's safe-area insets (or safe-area=L,T,R,B
  // to try it), in the game's drawing pixels (the game draws at the device's pixel ratio, capped at
  // 1920 pixels on the long side). Read again whenever the page turns or changes size.
  var fixedSafe = /^\d{1,4},\d{1,4},\d{1,4},\d{1,4}$/.test(params.get("safe-area") || "") ? params.get("safe-area") : null;
  function readSafeArea() {
    if (fixedSafe) return fixedSafe;
    var probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;padding:env(safe-area-inset-top) " +
                          "env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    var cs = getComputedStyle(probe);
    var scale = Math.min(Math.max(1, window.devicePixelRatio || 1),
                         1920 / Math.max(1, window.innerWidth, window.innerHeight));
    var px = function (v) { return Math.round((parseFloat(v) || 0) * scale); };
    var insets = [px(cs.paddingLeft), px(cs.paddingTop), px(cs.paddingRight), px(cs.paddingBottom)];
    document.body.removeChild(probe);
    return insets.join(",");
  }
  var safe = readSafeArea();
  if (safe !== "0,0,0,0") args.push("--safe-area", safe);
  function safeAreaChanged() {
    var now = readSafeArea();
    if (now === safe || !Module._carwash_web_safe_area) return;
    safe = now;
    var v = now.split(",").map(Number);
    Module._carwash_web_safe_area(v[0], v[1], v[2], v[3]);
  }
  window.addEventListener("resize", safeAreaChanged);
  window.addEventListener("orientationchange", safeAreaChanged);
  var fresh = params.get("fresh") === "1";
  var scriptUrl = null;
  if (params.get("script")) {
    try {
      var u = new URL(params.get("script"), location.href);
      // Scripts come from this site only.
      if (u.origin === location.origin) scriptUrl = u;
      else console.log("[error] script " + params.get("script") + ": not on this site; ignored");
    } catch (e) {
      console.log("[error] script " + params.get("script") + ": not an address; ignored");
    }
  }

  var fill = document.getElementById("loading-fill");
  var text = document.getElementById("loading-text");

  function fail(why) {
    document.getElementById("failed-text").textContent = why;
    document.body.classList.add("failed");
    document.getElementById("loading").style.display = "none";
  }

  // Settings and kept cars: the folder is copied in from IndexedDB before the game starts and copied out
  // after each settings write and each car kept in the garage. A store that cannot be read leaves the defaults, with one line in the log.
  function mountSettings() {
    FS.mkdir(settingsDir);
    FS.mount(IDBFS, {}, settingsDir);
    Module.addRunDependency("settings");
    oneTabAtATime(function () {
      FS.syncfs(true, function (err) {
        if (err) console.log("[warning] settings: the browser's storage cannot be read (" + err + "); playing with defaults");
        if (fresh) emptyFolder(settingsDir);
        Module.removeRunDependency("settings");
      });
    });
  }
  // Each tab plays on its own copy of the folder and copies all of it back, so a second tab would take
  // out the cars and settings the first one kept. The first tab holds a lock on the site's storage for
  // as long as it is open; another tab says so and starts by itself once that lock is let go.
  function oneTabAtATime(play) {
    var name = "carwash-settings";
    var forever = function () { return new Promise(function () {}); };
    if (!navigator.locks) {
      console.log("[warning] settings: this browser cannot tell whether another tab plays; play in one tab at a time");
      play();
      return;
    }
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (lock) { play(); return forever(); }
      console.log("[warning] settings: the game is open in another tab; this one starts when that one closes");
      document.body.classList.add("elsewhere");
      navigator.locks.request(name, function () {
        document.body.classList.remove("elsewhere");
        play();
        return forever();
      });
    });
  }
  // fresh=1: a first start, no settings and an empty garage.
  function emptyFolder(dir) {
    FS.readdir(dir).forEach(function (name) {
      if (name === "." || name === "..") return;
      var p = dir + "/" + name;
      if (FS.isDir(FS.stat(p).mode)) { emptyFolder(p); FS.rmdir(p); } else FS.unlink(p);
    });
  }
  // One copy at a time; changes made during a copy are copied by one more.
  var persisting = false, again = false, idle = [];
  function persist() {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.log("[warning] settings: the browser's storage cannot be written (" + err + ")");
      if (again) { again = false; persist(); }
      else idle.splice(0).forEach(function (done) { done(); });
    });
  }
  // Resolves once every change so far is in lasting storage (the reload tests wait for it).
  function stored() {
    return new Promise(function (done) { if (persisting) idle.push(done); else done(); });
  }

  function fetchScript() {
    if (!scriptUrl) return;
    Module.addRunDependency("script");
    var name = scriptUrl.pathname.split("/").pop() || "script.txt";
    fetch(scriptUrl.href, { credentials: "same-origin" }).then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.text();
    }).then(function (body) {
      FS.mkdirTree("/scripts");
      FS.writeFile("/scripts/" + name, body);
      args.push("--script", "/scripts/" + name);
    }).catch(function (e) {
      console.log("scenario failed: " + scriptUrl.pathname + ": cannot fetch the script (" + e.message + ")");
    }).then(function () { Module.removeRunDependency("script"); });
  }

  // Browsers start sound only after a touch or a key; music pauses while the page is hidden.
  var unlocked = false;
  function audioContexts() {
    var out = [];
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
    }
    return out;
  }
  function unlock() {
    unlocked = true;
    audioContexts().forEach(function (c) { if (c.state !== "running") c.resume(); });
  }
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (t) {
    window.addEventListener(t, unlock, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    // The game copies its folder out after each settings write and each kept car; once more when the
    // page is left, in case the tab is closed while a copy is under way.
    if (document.hidden && typeof FS !== "undefined" && FS.syncfs) persist();
    audioContexts().forEach(function (c) {
      if (document.hidden) c.suspend();
      else if (unlocked) c.resume();
    });
  });

  // The Back gesture opens the game's exit panel instead of leaving the page.
  history.pushState({ carwash: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ carwash: true }, "");
    if (Module._carwash_web_back) Module._carwash_web_back();
  });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  // The page for grown-ups when the browser cannot draw: trying again loads the game anew (settings and
  // kept cars are in the browser's storage already).
  document.getElementById("try-again").addEventListener("click", function () { location.reload(); });

  document.getElementById("play-again").addEventListener("click", function () {
    params.delete("fresh");
    var q = params.toString();
    location.replace(location.pathname + (q ? "?" + q : ""));
  });

  // Offline play: the service worker (sw.js) keeps this build's files and serves the next visits from
  // them. It is registered once the game runs, so that its copies come out of the browser's cache instead
  // of a second download. A browser may have no cache the worker can ask (WebKit's private sessions keep
  // none): on a first visit the page keeps a copy of the two big files it downloads, the worker takes
  // them from there, checked against its list, and the copies go once the worker runs.
  var offline = "serviceWorker" in navigator && (location.protocol === "https:" || location.hostname === "127.0.0.1" ||
                                                 location.hostname === "localhost");
  var copies = [];
  if (offline && !navigator.serviceWorker.controller && window.caches && window.Response) {
    var copyFor = function (url) {
      try {
        var file = new URL(url, location.href).pathname.split("/").pop();
        return file === "carwash.wasm" || file === "carwash.data" ? new URL(file, location.href).href : null;
      } catch (e) {
        return null;
      }
    };
    var keepCopy = function (address, response) {
      copies.push(caches.open("carwash-from-the-page").then(function (cache) {
        return cache.put(address, response);
      }).catch(function () { /* the worker downloads it itself */ }));
    };
    // The runtime fetches the code, and its data packer asks for the data with an XMLHttpRequest.
    var plainFetch = window.fetch;
    window.fetch = function (input) {
      var got = plainFetch.apply(this, arguments);
      var address = copyFor(typeof input === "string" ? input : input && input.url || "");
      if (address) got.then(function (r) { if (r.ok) keepCopy(address, r.clone()); }, function () {});
      return got;
    };
    var plainOpen = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, url) {
      var address = copyFor(String(url));
      if (address) {
        this.addEventListener("load", function () {
          if (this.status !== 200 || !(this.response instanceof ArrayBuffer)) return;
          keepCopy(address, new Response(this.response, {
            headers: { "Content-Type": this.getResponseHeader("Content-Type") || "application/octet-stream" } }));
        });
      }
      return plainOpen.apply(this, arguments);
    };
  }
  function keepForOffline() {
    if (!offline) return;
    Promise.all(copies).then(function () {
      return navigator.serviceWorker.register("sw.js");
    }).then(function () {
      // A page loaded past a worker that runs already (a reload that skips it) leaves its copies unused.
      if (copies.length) navigator.serviceWorker.ready.then(function (r) {
        if (!r.installing && !r.waiting) caches.delete("carwash-from-the-page");
      });
    }).catch(function (e) {
      console.log("[warning] offline play is not available (" + e.message + ")");
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    preRun: [mountSettings, fetchScript],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.log(line); },
    setStatus: function (s) {
      // The data packer reports "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(s || "");
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Math.max(1, Number(m[2]))) + "%";
      if (s === "") fill.style.width = "100%";
    },
    onRuntimeInitialized: function () {
      performance.mark("carwash-runtime");  // the game's code and data are in: main starts
      document.getElementById("loading").style.display = "none";
      text.textContent = "";
      keepForOffline();
    },
    onAbort: function (what) { fail(tr("Something went wrong: {what}", { what: String(what) })); },
    carwashPersist: persist,
    carwashStored: stored,
    carwashGoodbye: function () { document.body.classList.add("goodbye"); },
    carwashCannotDraw: function (on) {
      document.body.classList.toggle("cannot-draw", !!on);
      document.getElementById("loading").style.display = "none";
    }
  };

  if (!window.WebAssembly) fail(tr("This browser is too old for the game."));
  // WebKit with WebGL turned off has no WebGLRenderingContext at all, and the runtime's context check
  // names it: an empty stand-in lets that check fail quietly, so the game finds no WebGL and says so.
  if (!window.WebGLRenderingContext) window.WebGLRenderingContext = function () {};
})();
