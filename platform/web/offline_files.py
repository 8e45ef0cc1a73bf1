#!/usr/bin/env python3
"""Writes the service worker of a browser build: the page's sw.js with the list of the build's files and a
hash of each written in, and a version made of the whole list (the worker's cache is named after it).
A build whose files did not change writes the same worker, so browsers download nothing new.

    offline_files.py SW_TEMPLATE WWW_DIR
"""
import hashlib
import json
import os
import sys

HASH_LENGTH = 16  # hex digits of SHA-256 the worker compares (sw.js: HASH_LENGTH)


def build_files(www, worker):
    files = {}
    for folder, dirs, names in os.walk(www):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, www).replace(os.sep, "/")
            if rel == worker or name.startswith(".") or name.endswith(".tmp"):
                continue
            with open(path, "rb") as f:
                files[rel] = hashlib.sha256(f.read()).hexdigest()[:HASH_LENGTH]
    return files


def fill_in(template, files):
    values = {"FILES": json.dumps(files, indent=2, sort_keys=True),
              "VERSION": '"' + hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12] + '"'}
    out, filled = [], set()
    for line in template.split("\n"):
        for name, value in values.items():
            if line.startswith(f"var {name} = "):
                line = f"var {name} = {value};"
                filled.add(name)
        out.append(line)
    missing = sorted(set(values) - filled)
    if missing:
        raise SystemExit(f"offline_files: the worker has no 'var {missing[0]} = ' line to fill in")
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    template_path, www = sys.argv[1:]
    worker = os.path.basename(template_path)
    with open(template_path, encoding="utf-8") as f:
        text = fill_in(f.read(), build_files(www, worker))
    target = os.path.join(www, worker)
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return 0  # unchanged: its date stays, and a browser's check of it gets a 304
    except OSError:
        pass
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
