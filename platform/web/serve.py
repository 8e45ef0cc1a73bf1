#!/usr/bin/env python3
"""Serves the browser build (build-web/www) for trying it and for the browser tests: the right types for
.wasm, .data and the manifest, gzip where the browser takes it, nothing cached by the browser but through
the game's own service worker."""
import argparse
import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }
    compressed = {}  # path -> (mtime, gzip bytes)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().do_GET()
        hit = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(hit[1])))
        self.end_headers()
        self.wfile.write(hit[1])

    @classmethod
    def gzipped(cls, path):
        mtime = os.path.getmtime(path)
        hit = cls.compressed.get(path)
        if not hit or hit[0] != mtime:
            with open(path, "rb") as f:
                hit = (mtime, gzip.compress(f.read(), 9))
            cls.compressed[path] = hit
        return hit

    def log_message(self, fmt, *args):
        if os.environ.get("CARWASH_SERVE_LOG"):
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that leaves the page mid-download is no fault of the server.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--root", required=True)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    # Compressed before the first visit, as a real server keeps its files: no visitor waits for it.
    for name in sorted(os.listdir(a.root)):
        if os.path.isfile(os.path.join(a.root, name)):
            Handler.gzipped(os.path.join(a.root, name))
    handler = functools.partial(Handler, directory=a.root)
    with Server((a.host, a.port), handler) as server:
        print(f"serving {a.root} on http://{a.host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
