#!/usr/bin/env python3
"""The development web server (platform/web/serve.py), run as it is and talked to over sockets: a burst of
connections, idle connections, bad paths, links out of the served folder, and the validators and 304
answers that let a browser download a file once."""
import gzip
import http.client
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../platform/web/serve.py")


class Served:
    """serve.py on a free loopback port over a folder, with its stderr kept."""

    def __init__(self, root, *args):
        self.err = tempfile.TemporaryFile("w+")
        self.proc = subprocess.Popen([sys.executable, SERVE, "--root", root, "--port", "0", *args],
                                     stdout=subprocess.PIPE, stderr=self.err, text=True)
        line = self.proc.stdout.readline()
        m = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            why = line + self.stderr()
            self.stop()
            raise AssertionError("the server did not start: " + why)
        self.port = int(m.group(1))

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            c.request(method, path, headers=headers or {})
            r = c.getresponse()
            return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
        finally:
            c.close()

    def threads(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            return int(re.search(r"^Threads:\s+(\d+)", f.read(), re.M).group(1))

    def stderr(self):
        self.err.seek(0)
        return self.err.read()

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()
        self.err.close()


def listen_overflows():
    """The kernel's count of connections dropped because a listen queue was full."""
    with open("/proc/net/netstat") as f:
        names, values = [l.split() for l in f.readlines()[:2]]
    return int(values[names.index("ListenOverflows")])


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="carwash-serve-")
        self.root = os.path.join(self.dir, "www")
        os.makedirs(os.path.join(self.root, "scripts"))
        self.page = b"<!doctype html><title>car wash</title>" + b"bubbles " * 200
        with open(os.path.join(self.root, "index.html"), "wb") as f:
            f.write(self.page)
        with open(os.path.join(self.root, "scripts", "wash.txt"), "w") as f:
            f.write("wait 1\n")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def serve(self, *args):
        s = Served(self.root, *args)
        self.addCleanup(s.stop)
        return s

    def test_a_burst_of_connections_waits_in_the_queue_while_the_server_is_busy(self):
        s = self.serve()
        # Stopped, the server accepts nothing: every connection of the burst must fit in its queue.
        os.kill(s.proc.pid, signal.SIGSTOP)
        before = listen_overflows()
        socks = []
        for _ in range(50):
            socks.append(socket.socket())
            socks[-1].setblocking(False)
            socks[-1].connect_ex(("127.0.0.1", s.port))
        time.sleep(0.2)
        dropped = listen_overflows() - before
        os.kill(s.proc.pid, signal.SIGCONT)
        for sock in socks:
            sock.settimeout(10)
            sock.sendall(b"GET /scripts/wash.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        answers = []
        for sock in socks:
            with sock:
                answers.append(sock.makefile("rb").readline())
        self.assertEqual(dropped, 0, "connections dropped from the full listen queue")
        self.assertEqual(answers, [b"HTTP/1.1 200 OK\r\n"] * 50)

    def test_idle_connections_are_closed_and_hold_a_bounded_number_of_threads(self):
        s = self.serve("--timeout", "1")
        idle = [socket.create_connection(("127.0.0.1", s.port), timeout=30) for _ in range(150)]
        time.sleep(0.5)
        self.assertLessEqual(s.threads(), 70, "a thread for every idle connection")
        # Each one is closed by the server in its turn (the first ones after a second, the last after a few).
        for sock in idle:
            with sock:
                self.assertEqual(sock.recv(1), b"", "an idle connection was answered instead of closed")
        status, _, body = s.get("/")
        self.assertEqual((status, body), (200, self.page))
        # A connection that is merely idle is nothing to report.
        self.assertEqual(s.stderr(), "")

    def test_bad_paths_get_an_answer_and_leave_no_traceback(self):
        s = self.serve()
        for path, status in [("/%00", 400), ("/index.html%00.png", 400), ("/scripts/%00/wash.txt", 400),
                             ("/%ff%fe", 404), ("/" + "a" * 300, 404), ("/%2e%2e/%2e%2e/etc/passwd", 404),
                             ("/scripts/", 404), ("/scripts", 301), ("/scripts/wash.txt?x=%00", 200)]:
            with self.subTest(path=path):
                self.assertEqual(s.get(path)[0], status)
        with socket.create_connection(("127.0.0.1", s.port), timeout=10) as sock:
            sock.sendall(b"\x00\xff not a request\r\n\r\n")
            self.assertIn(b"Error code: 400", sock.makefile("rb").read())
        self.assertEqual(s.get("/")[0], 200)
        self.assertNotIn("Traceback", s.stderr())

    def test_links_are_followed_only_inside_the_served_folder(self):
        outside = os.path.join(self.dir, "private")
        os.makedirs(outside)
        with open(os.path.join(outside, "secret.txt"), "w") as f:
            f.write("the family's secret")
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(self.root, "secret.txt"))
        os.symlink(outside, os.path.join(self.root, "private"))
        os.symlink("/etc/passwd", os.path.join(self.root, "passwd"))
        os.symlink("../index.html", os.path.join(self.root, "scripts", "home.html"))
        os.symlink("scripts", os.path.join(self.root, "tests"))
        s = self.serve()
        for path, status in [("/secret.txt", 404), ("/private/secret.txt", 404), ("/private/", 404),
                             ("/passwd", 404), ("/scripts/home.html", 200), ("/tests/wash.txt", 200)]:
            with self.subTest(path=path):
                got, _, body = s.get(path)
                self.assertEqual(got, status)
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"root:", body)

    def test_validators_and_not_modified_answers(self):
        s = self.serve()
        plain = s.get("/")
        zipped = s.get("/", {"Accept-Encoding": "gzip, deflate"})
        self.assertEqual(plain[0], 200)
        self.assertEqual(gzip.decompress(zipped[2]), plain[2])
        self.assertEqual(zipped[1]["content-encoding"], "gzip")
        self.assertNotIn("content-encoding", s.get("/", {"Accept-Encoding": "gzip;q=0, br"})[1])
        for _, headers, _ in (plain, zipped):
            self.assertEqual(headers["vary"], "Accept-Encoding")
            self.assertIn("last-modified", headers)
        # The plain and the gzip answer are two representations, told apart by their tags.
        tag, ztag = plain[1]["etag"], zipped[1]["etag"]
        self.assertNotEqual(tag, ztag)

        for headers, status in [({"If-None-Match": tag}, 304),
                                ({"If-None-Match": f'"other", W/{tag}'}, 304),
                                ({"If-None-Match": "*"}, 304),
                                ({"If-None-Match": ztag}, 200),
                                ({"If-None-Match": ztag, "Accept-Encoding": "gzip"}, 304),
                                ({"If-Modified-Since": plain[1]["last-modified"]}, 304),
                                ({"If-Modified-Since": "Thu, 01 Jan 1998 00:00:00 GMT"}, 200),
                                ({"If-Modified-Since": "not a date"}, 200),
                                # The tag wins over the date.
                                ({"If-None-Match": '"other"', "If-Modified-Since": plain[1]["last-modified"]}, 200)]:
            with self.subTest(headers=headers):
                got, h, body = s.get("/", headers)
                self.assertEqual(got, status)
                if status == 304:
                    self.assertEqual((body, h["vary"]), (b"", "Accept-Encoding"))
                    self.assertIn("etag", h)
        head = s.get("/", {"Accept-Encoding": "gzip"}, method="HEAD")
        self.assertEqual((head[0], head[1]["etag"], head[1]["content-length"], head[2]),
                         (200, ztag, zipped[1]["content-length"], b""))

        # A new build of the file is a new tag, and the old one no longer matches.
        with open(os.path.join(self.root, "index.html"), "wb") as f:
            f.write(b"<!doctype html><title>a new build</title>")
        os.utime(os.path.join(self.root, "index.html"), (time.time() + 5, time.time() + 5))
        for accept in ({}, {"Accept-Encoding": "gzip"}):
            got, h, body = s.get("/", {"If-None-Match": ztag if accept else tag, **accept})
            self.assertEqual(got, 200)
            self.assertNotIn(h["etag"], (tag, ztag))
            self.assertEqual(gzip.decompress(body) if accept else body, b"<!doctype html><title>a new build</title>")


if __name__ == "__main__":
    unittest.main()
