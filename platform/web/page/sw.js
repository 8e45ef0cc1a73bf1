// Offline play, and each file downloaded once. The build writes in the list of the game's files with a
// hash of each (platform/web/offline_files.py); the cache is named after the whole list, so every build
// has a cache of its own, and a build's cache is complete once it holds the list itself. Pages are served
// from the newest complete build without asking the network: a page is opened on it and gets all its
// files from it, even when a newer one completes meanwhile, so a running game never mixes two builds. A
// new build is fetched in the background by its own worker (only the files that changed: the others are
// copied over from the cache of an earlier build); that worker takes over, and the older caches go, once
// no page of this site is open any more.
"use strict";
var FILES = {};  // file -> hash of its contents, written in by the build
var VERSION = "";  // written in by the build: a hash of FILES
var HASH_LENGTH = 16;
var PREFIX = "carwash-";
var CACHE = PREFIX + VERSION;

function address(path) {
  return new URL(path, self.registration.scope).href;
}

// The cache key of a file: its contents' hash in the address, so an unchanged file is found in the cache
// of an earlier build.
function keyOf(file, hash) {
  return address(file + "?v=" + hash);
}

// In each build's cache: its list of files and when the cache was complete.
var BUILD_KEY = "?build";

// The path of a request within this site (its folder is the page), or null for another site's.
function fileOf(request) {
  var url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var file = url.pathname.slice(scope.pathname.length);
  return file === "" || file.slice(-1) === "/" ? file + "index.html" : file;
}

function hex(digest) {
  return Array.prototype.map.call(new Uint8Array(digest), function (b) {
    return (b < 16 ? "0" : "") + b.toString(16);
  }).join("");
}

// A file from the server, checked against the build's hash. The browser's own cache may answer (after
// asking the server whether it changed): on a first visit the page has just downloaded every file. The
// page is asked for by its folder's address, as it is opened.
function download(file, fromServer) {
  var where = file.replace(/(^|\/)index\.html$/, "$1") || "./";
  return fetch(new Request(where, { cache: fromServer ? "reload" : "no-cache" })).then(function (resp) {
    if (!resp.ok) throw new Error(file + ": HTTP " + resp.status);
    return resp.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest("SHA-256", body);
    }).then(function (digest) {
      if (hex(digest).slice(0, HASH_LENGTH) === FILES[file]) return resp;
      // A copy older than this worker on the way: once more, from the server itself.
      if (!fromServer) return download(file, true);
      throw new Error(file + ": the server has another build of it");
    });
  });
}

// The copy a first visit's page kept of a big file it downloaded (page.js), if it is this build's, else
// null: a browser without a cache to ask would download it again.
var FROM_THE_PAGE = PREFIX + "from-the-page";
function fromThePage(file) {
  return caches.has(FROM_THE_PAGE).then(function (has) {
    return has && caches.open(FROM_THE_PAGE).then(function (cache) {
      return cache.match(address(file), { ignoreVary: true });
    });
  }).then(function (resp) {
    if (!resp) return null;
    return resp.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest("SHA-256", body);
    }).then(function (digest) {
      return hex(digest).slice(0, HASH_LENGTH) === FILES[file] ? resp : null;
    });
  }).catch(function () { return null; });
}

function keep(cache, file) {
  var key = keyOf(file, FILES[file]);
  return caches.match(key, { ignoreVary: true }).then(function (kept) {
    return kept || fromThePage(file);
  }).then(function (kept) {
    return kept || download(file, false);
  }).then(function (resp) {
    return cache.put(key, resp);
  });
}

self.addEventListener("install", function (e) {
  // Any file that cannot be kept leaves this build incomplete: pages stay on the one before, and the
  // browser tries again on a later visit.
  e.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (file) { return keep(cache, file); })).then(function () {
      var build = JSON.stringify({ files: FILES, complete: Date.now() });
      return cache.put(address(BUILD_KEY), new Response(build, { headers: { "Content-Type": "application/json" } }));
    });
  }).catch(function (err) {
    console.log("[warning] offline copy of the build " + VERSION + " not kept: " + err.message);
    throw err;
  }));
});

self.addEventListener("activate", function (e) {
  // No page of an older build is open now (or this is the first): their caches go, the very first
  // worker's too (its cache had no version), and the first visit's copies (FROM_THE_PAGE).
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name !== CACHE && (name === "carwash" || name.indexOf(PREFIX) === 0);
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The newest complete build kept here, as { name, files }, or null.
function newestBuild() {
  return caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf(PREFIX) === 0; }).map(function (name) {
      return caches.open(name).then(function (cache) {
        return cache.match(address(BUILD_KEY));
      }).then(function (resp) {
        return resp ? resp.json().then(function (b) { return { name: name, files: b.files, complete: b.complete }; })
                    : null;
      }).catch(function () { return null; });  // a cache of some other shape: not a build
    }));
  }).then(function (builds) {
    return builds.reduce(function (best, b) { return b && (!best || b.complete > best.complete) ? b : best; }, null);
  });
}

// The build each open page started on (pages come and go with the worker, which the browser stops when
// idle; a page it no longer knows gets the newest build, the same one but for a build completed since).
var pages = {};

self.addEventListener("fetch", function (e) {
  var file = e.request.method === "GET" ? fileOf(e.request) : null;
  if (file === null) return;
  var opening = e.request.mode === "navigate";
  var build = !opening && pages[e.clientId] ? Promise.resolve(pages[e.clientId]) : newestBuild();
  e.respondWith(build.then(function (b) {
    if (opening && b && e.resultingClientId) pages[e.resultingClientId] = b;
    if (!b || !Object.prototype.hasOwnProperty.call(b.files, file)) return fetch(e.request);
    return caches.open(b.name).then(function (cache) {
      return cache.match(keyOf(file, b.files[file]), { ignoreVary: true });
    }).then(function (kept) {
      // A copy the browser let go of (storage ran short) comes from the network again.
      return kept || fetch(e.request);
    });
  }));
});
