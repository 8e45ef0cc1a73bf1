#!/usr/bin/env python3
"""The browser build's web manifest, as a browser installing the game reads it: it parses, it has an id
(so a later change of the start address keeps the installed game the same app), and every icon it lists
is in the build at the size it says, a maskable one among them. Exits 77 (a skip) without a browser build."""
import json
import os
import struct
import sys

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
www = os.path.join(os.environ.get("WEB_BUILD_DIR", os.path.join(root, "build-web")), "www")
path = os.path.join(www, "manifest.webmanifest")
if not os.path.isfile(path):
    print(f"SKIP: no browser build in {www}")
    sys.exit(77)

with open(path, encoding="utf-8") as f:
    manifest = json.load(f)
problems = []
if not manifest.get("id"):
    problems.append("no id")
purposes = set()
for icon in manifest.get("icons", []):
    file = os.path.join(www, icon["src"])
    if not os.path.isfile(file):
        problems.append(f"{icon['src']} is listed but not built")
        continue
    purposes.update(icon.get("purpose", "any").split())
    if icon.get("type") == "image/png":
        with open(file, "rb") as png:
            width, height = struct.unpack(">II", png.read(24)[16:24])
        if icon.get("sizes") != f"{width}x{height}":
            problems.append(f"{icon['src']} is {width}x{height}, the manifest says {icon.get('sizes')}")
if "maskable" not in purposes:
    problems.append("no maskable icon")
if problems:
    print("manifest.webmanifest: " + "; ".join(problems))
    sys.exit(1)
print(f"manifest.webmanifest: id {manifest['id']!r}, {len(manifest['icons'])} icons, purposes {sorted(purposes)}")
