#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 (port 8024, or the first free one after it) and prints the address.

    scripts/web-serve.py FOLDER [PORT]
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt game must never meet a stale copy of its other half.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    folder = sys.argv[1]
    first_port = int(sys.argv[2]) if len(sys.argv) == 3 else 8024
    handler = functools.partial(Handler, directory=folder)
    for port in range(first_port, first_port + 100):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError:
            continue
        print(f"web: serving {folder} at http://127.0.0.1:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        return
    sys.exit(f"web: no free port from {first_port} on")


if __name__ == "__main__":
    main()
