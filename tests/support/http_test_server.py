#!/usr/bin/env python3
"""A loopback web server for the tests: binds 127.0.0.1 on a free port and prints the port.

Usage: http_test_server.py [CERT KEY]   (with a certificate and key it speaks HTTPS)
Stopped by its parent with a signal; a slow answer never takes longer than a few seconds.
"""
import http.server
import os
import ssl
import sys
import threading
import time
from urllib.parse import urlparse, parse_qs

BODIES = {
    "/ok": b"a;b\n1;2\n",
    "/no-final-line-end": b"a;b\n1;2",
    "/crlf": b"a;b\r\n1;2\r\n3;4\r\n",
    "/lone-cr": b"a;b\r1;2\r3;4\r",
    "/header-only": b"a;b",
    "/build-71": b"71\r\n",
    "/build-70": b"70",
}


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        if url.path in BODIES:
            self.send_body(200, BODIES[url.path])
        elif url.path == "/missing":
            self.send_body(404, b"a;b\n1;2\n")
        elif url.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/ok")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif url.path == "/redirect-loop":
            self.send_response(302)
            self.send_header("Location", "/redirect-loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif url.path == "/size":
            # /size?n=N[&unannounced=1]: N bytes of a one-column table; unannounced sends no length.
            n = int(query["n"][0])
            body = (b"a\n" + b"1\n" * n)[:n]
            self.send_body(200, body, length="unannounced" not in query)
        elif url.path == "/stall":
            self.send_response(200)
            self.end_headers()
            self.wfile.flush()
            time.sleep(min(float(query.get("s", ["3"])[0]), 5.0))
        else:
            self.send_body(404, b"not here\n")


def end_with_parent(parent):
    # A test that crashes cannot stop its server: end when the parent is gone, and after ten
    # minutes in any case.
    started = time.monotonic()
    while os.getppid() == parent and time.monotonic() - started < 600:
        time.sleep(0.5)
    os._exit(0)


def main():
    threading.Thread(target=end_with_parent, args=(os.getppid(),), daemon=True).start()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
