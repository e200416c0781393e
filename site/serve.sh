#!/bin/sh
# Serves the course site from loopback only. Usage: site/serve.sh [port]; 0 (the default) takes any free port.
# The first line printed is the port, so a caller can read it; request logging is off so nothing else needs draining.
cd "$(dirname "$0")" && exec python3 -c 'import sys, http.server as h; s = h.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), type("Quiet", (h.SimpleHTTPRequestHandler,), {"log_message": lambda *a: None})); print(s.server_address[1], flush=True); s.serve_forever()' "${1:-0}"
