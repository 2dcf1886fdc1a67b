#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1, gzip-compressed when the browser accepts it (as the page
would be served for real), with the WebAssembly type browsers need to compile while downloading.
Usage: serve.py DIR PORT (port 0 picks a free one); prints "serving http://127.0.0.1:PORT/"."""
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".data": "application/octet-stream"}


class Handler(http.server.BaseHTTPRequestHandler):
    cache = {}

    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        path = os.path.realpath(os.path.join(ROOT, name))
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        zipped = "gzip" in self.headers.get("Accept-Encoding", "")
        if zipped:
            key = (path, os.path.getmtime(path))
            if key not in self.cache:
                self.cache[key] = gzip.compress(body, 6)
            body = self.cache[key]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


if __name__ == "__main__":
    ROOT = os.path.realpath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler)
    print("serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    server.serve_forever()
