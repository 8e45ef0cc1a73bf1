#!/usr/bin/env bash
# The browser build as a visit downloads it: every file of build-web/www/ gzipped (as the server sends it to
# a browser that takes gzip) stays within 8 MB. Most of it is the art (tools/artshrink keeps it small).
# Exits 77 (a skip) when there is no browser build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
www="${WEB_BUILD_DIR:-$root/build-web}/www"
limit=8000000
if [ ! -f "$www/carwash.data" ]; then
  echo "SKIP: no browser build in $www"
  exit 77
fi
total=0
for f in "$www"/*; do
  [ -f "$f" ] || continue
  bytes=$(gzip -9 -c "$f" | wc -c)
  printf '  %-22s %9d bytes gzip\n' "$(basename "$f")" "$bytes"
  total=$((total + bytes))
done
echo "served (gzip): $total bytes, at most $limit"
if [ "$total" -gt "$limit" ]; then
  echo "the browser build grew past $limit bytes: see build-web/web-art.txt for the pictures kept in full colour"
  exit 1
fi
