#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and serves build/web on this machine only;
# open the printed address in a browser. Options go in the address: ?seed=3&mechanic=tap&autoplay.
# PORT chooses the port (default 8080). Ctrl-C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
PORT=${PORT:-8080}
echo "Doll Club in the browser: http://localhost:$PORT/dollclub.html"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build/web
