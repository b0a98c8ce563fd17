#!/usr/bin/env python3
"""Serves the game's web page (build/web/game) on 127.0.0.1 the way a good
static host would, so the page opens as fast locally as it can anywhere:

  - every text-like or binary file worth it (.html, .js, .wasm, .data, .svg)
    is compressed once, ahead of time, as FILE.br (Brotli, when Python has the
    brotli module: Debian's python3-brotli) and FILE.gz (gzip), and sent with
    Content-Encoding to browsers that accept it;
  - every file carries an ETag and Cache-Control: no-cache, so a browser
    keeps what it fetched and asks again on each visit, and the server
    answers 304 with no body while the file is unchanged: a second visit
    loads almost nothing, and a new build is seen at once (the page, its
    script, its program and its data always come from the same build).

Usage: web_server.py FOLDER [--port N] [--quiet]
Imported by the browser test and bench/run: serve(folder, port) starts it on
a thread and returns the server.
"""
import argparse
import email.utils
import functools
import gzip
import hashlib
import http.server
import os
import sys
import threading

try:
    import brotli
except ImportError:  # gzip alone then
    brotli = None

COMPRESSED = (".html", ".js", ".wasm", ".data", ".svg", ".json", ".txt")
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8"}
CACHE = "no-cache"


def precompress(folder):
    """Writes FILE.br and FILE.gz beside every file worth compressing whose copies are missing or older."""
    for root, _, files in os.walk(folder):
        for name in files:
            if not name.endswith(COMPRESSED):
                continue
            path = os.path.join(root, name)
            mtime = os.path.getmtime(path)
            data = None
            for suffix, enabled in ((".gz", True), (".br", brotli is not None)):
                target = path + suffix
                if not enabled or (os.path.exists(target) and os.path.getmtime(target) >= mtime):
                    continue
                if data is None:
                    with open(path, "rb") as f:
                        data = f.read()
                packed = gzip.compress(data, 9, mtime=0) if suffix == ".gz" else brotli.compress(data, quality=11)
                with open(target + ".tmp", "wb") as f:
                    f.write(packed)
                os.replace(target + ".tmp", target)


class Handler(http.server.SimpleHTTPRequestHandler):
    # HTTP/1.1: browsers revalidate by ETag only with it (an HTTP/1.0 answer
    # is asked again by its date alone). Every answer carries its length.
    protocol_version = "HTTP/1.1"
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def do_GET(self):
        self.send(head=False)

    def do_HEAD(self):
        self.send(head=True)

    def send(self, head):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        base, ext = os.path.splitext(path)
        if not os.path.isfile(path) or ext in (".br", ".gz", ".tmp"):
            self.send_error(404, "Not found")
            return
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, file = None, path
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            candidate = path + suffix
            if name in accepted and os.path.isfile(candidate) and \
                    os.path.getmtime(candidate) >= os.path.getmtime(path):
                encoding, file = name, candidate
                break
        stat = os.stat(file)
        tag = '"%s"' % hashlib.sha1(("%s:%d:%d" % (file, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:20]
        cache = CACHE
        if self.unchanged(tag, stat.st_mtime):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", cache)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, self.guess_type(path)))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Cache-Control", cache)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if not head:
            with open(file, "rb") as f:
                self.copyfile(f, self.wfile)


    def unchanged(self, tag, mtime):
        """The request's copy is this one: by its ETag, else (without one) by its date."""
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [t.strip() for t in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False


def serve(folder, port=0, quiet=True):
    """Compresses what needs it and serves folder on 127.0.0.1:port (0: any free port) from a thread."""
    precompress(folder)
    handler = functools.partial(type("QuietHandler" if quiet else "LoudHandler", (Handler,), {"quiet": quiet}),
                                directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description="Serves the game's web page, compressed and cache-friendly.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print("web_server: %s is not a folder" % args.folder, file=sys.stderr)
        return 1
    if brotli is None:
        print("web_server: no brotli module for this Python (Debian: python3-brotli); serving gzip only",
              file=sys.stderr)
    server = serve(args.folder, args.port, args.quiet)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
