#!/usr/bin/env python3
"""Serves the browser build (build-web/www) for trying it and for the browser tests: the right types for
.wasm, .data and the manifest, gzip where the browser takes it, and the ordinary HTTP validators
(ETag, Last-Modified, 304 answers) that any static host gives, so a browser downloads a file once.
Only files inside the served folder are served; a link that leads out of it is not followed."""
import argparse
import email.utils
import functools
import gzip
import http.server
import os
import socket
import stat
import sys
import threading
import urllib.parse
from http import HTTPStatus

CHUNK = 64 * 1024


class CountingWriter:
    """The connection's writer, counting the bytes sent (for the request log)."""

    def __init__(self, inner):
        self.inner = inner
        self.sent = 0

    def write(self, data):
        self.inner.write(data)
        self.sent += len(data)
        return len(data)

    def flush(self):
        self.inner.flush()

    def close(self):
        self.inner.close()

    @property
    def closed(self):
        return self.inner.closed


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip ("gzip;q=0" refuses it)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        return q > 0
    return False


def etag_matches(header, etag):
    """If-None-Match: '*' or any of the listed tags, compared weakly (as for GET and HEAD)."""
    tags = [t.strip() for t in header.split(",")]
    return "*" in tags or any(t.removeprefix("W/") == etag for t in tags)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive, as a browser expects of a real server; every answer says how long it is.
    protocol_version = "HTTP/1.1"
    # A connection that sends nothing (or stops reading) for this long is closed (--timeout).
    timeout = 10
    # Requests are logged on stdout with the bytes sent (--log): the browser tests count downloads there.
    log_requests = False
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }
    compressed = {}  # path -> ((mtime, size), gzip bytes)

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        start = self.wfile.sent
        self.status = None
        self.headers_end = None
        super().handle_one_request()
        if self.log_requests and self.status is not None:
            end = self.wfile.sent
            head = (self.headers_end if self.headers_end is not None else end) - start
            what = f"{self.command or '-'} {getattr(self, 'path', '-')}"
            print(f"sent {what} {self.status} headers={head} body={end - start - head}", flush=True)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()
        self.wfile.flush()
        self.headers_end = self.wfile.sent

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def respond(self, with_body):
        path = self.served_file()
        if path is None:
            return
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return
        with f:
            st = os.fstat(f.fileno())
            zipped = accepts_gzip(self.headers.get("Accept-Encoding"))
            etag = '"%x-%x%s"' % (st.st_mtime_ns, st.st_size, "-gz" if zipped else "")
            if self.not_modified(etag, st.st_mtime):
                self.send_response(HTTPStatus.NOT_MODIFIED)
                self.validators(etag, st.st_mtime)
                self.end_headers()
                return
            body = self.gzipped(path, f, st) if zipped else None
            self.send_response(HTTPStatus.OK)
            self.send_header("Content-Type", self.guess_type(path))
            self.validators(etag, st.st_mtime)
            if body is not None:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body) if body is not None else st.st_size))
            self.end_headers()
            if not with_body:
                return
            if body is None:
                self.copyfile(f, self.wfile)
            else:
                view = memoryview(body)
                for at in range(0, len(view), CHUNK):
                    self.wfile.write(view[at:at + CHUNK])

    def validators(self, etag, mtime):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", self.date_time_string(mtime))
        # The same address answers gzip or plain: a cache keeps the two apart.
        self.send_header("Vary", "Accept-Encoding")

    def not_modified(self, etag, mtime):
        if "If-None-Match" in self.headers:
            return etag_matches(self.headers["If-None-Match"], etag)
        since = self.headers.get("If-Modified-Since")
        if not since:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        if when is None or when.tzinfo is None:
            return False
        return int(mtime) <= when.timestamp()

    def served_file(self):
        """The regular file inside the served folder that the request names, or None once an error or a
        redirect has been answered. Links are followed only while they stay inside the folder."""
        try:
            path = self.translate_path(self.path)
            if "\0" in path:
                raise ValueError("a NUL byte in the path")
            root = os.path.realpath(self.directory)
            real = os.path.realpath(path)
            if os.path.isdir(real):
                if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                    self.redirect_to_folder()
                    return None
                real = os.path.realpath(os.path.join(real, "index.html"))
            inside = real == root or real.startswith(root.rstrip(os.sep) + os.sep)
            if not inside or not stat.S_ISREG(os.stat(real).st_mode):
                raise FileNotFoundError(real)
            return real
        except ValueError:
            self.send_error(HTTPStatus.BAD_REQUEST, "Bad path")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
        return None

    def redirect_to_folder(self):
        parts = urllib.parse.urlsplit(self.path)
        self.send_response(HTTPStatus.MOVED_PERMANENTLY)
        self.send_header("Location", urllib.parse.urlunsplit(parts._replace(path=parts.path + "/")))
        self.send_header("Content-Length", "0")
        self.end_headers()

    @classmethod
    def gzipped(cls, path, f=None, st=None):
        st = st or os.stat(path)
        key = (st.st_mtime_ns, st.st_size)
        hit = cls.compressed.get(path)
        if not hit or hit[0] != key:
            if f is None:
                with open(path, "rb") as g:
                    data = g.read()
            else:
                data = f.read()
                f.seek(0)
            hit = (key, gzip.compress(data, 9))
            cls.compressed[path] = hit
        return hit[1]

    def log_message(self, fmt, *args):
        # One line each for bad requests and refused files; the request log itself is --log.
        sys.stderr.write(f"serve: {self.address_string()} {fmt % args}\n")

    def log_request(self, code="-", size="-"):
        pass

    def log_error(self, fmt, *args):
        # A keep-alive connection left idle is closed as it should be: nothing to report.
        if args and isinstance(args[0], TimeoutError):
            return
        super().log_error(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    # A page opens its files, its service worker its copies and a test its burst all at once: the kernel
    # holds waiting connections (the default of 5 made a burst of 50 wait a second for the retry).
    request_queue_size = socket.SOMAXCONN
    # A thread a connection, at most this many at once; the others wait their turn in the queue.
    max_connections = 64

    def __init__(self, *args, **kwargs):
        self.slots = threading.BoundedSemaphore(self.max_connections)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        # A browser that leaves the page mid-download is no fault of the server.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--root", required=True)
    ap.add_argument("--host", default="127.0.0.1", help="the address to listen on (loopback by default)")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--timeout", type=float, default=Handler.timeout,
                    help="seconds a connection may stay silent before it is closed")
    ap.add_argument("--log", action="store_true", help="print each request with the bytes sent")
    a = ap.parse_args()
    # Compressed before the first visit, as a real server keeps its files: no visitor waits for it.
    root = os.path.realpath(a.root)
    for name in sorted(os.listdir(root)):
        path = os.path.realpath(os.path.join(root, name))
        if os.path.dirname(path) == root and os.path.isfile(path):
            Handler.gzipped(path)

    class SiteHandler(Handler):
        timeout = a.timeout
        log_requests = a.log

    handler = functools.partial(SiteHandler, directory=a.root)
    with Server((a.host, a.port), handler) as server:
        print(f"serving {a.root} on http://{a.host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
