#!/usr/bin/env python3
"""Writes the web page's own texts in every language as texts.js, from the same catalogues as the game.

The page shows its texts (loading, turn your device, goodbye) before the game's data has arrived, so it
cannot read the catalogues the game packs; this copies the entries marked "Web page" into a small script.
  page_texts.py LANG_DIR OUT_JS
"""
import json
import pathlib
import re
import sys

ENTRY = re.compile(r'^(msgid|msgstr) "(.*)"$')
MORE = re.compile(r'^"(.*)"$')


def unquote(s):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), s)


def entries(path):
    """(comments, msgid, msgstr) of each entry of a .po or .pot file."""
    out, comments, field, values = [], [], None, {}
    for line in path.read_text(encoding='utf-8').splitlines() + ['']:
        line = line.strip()
        m, more = ENTRY.match(line), MORE.match(line)
        if m:
            field = m.group(1)
            values[field] = unquote(m.group(2))
        elif more and field:
            values[field] += unquote(more.group(1))
        else:
            if 'msgid' in values and 'msgstr' in values:
                out.append((comments, values['msgid'], values['msgstr']))
            if line.startswith('#.') and field is not None:
                comments, field, values = [], None, {}
            if line.startswith('#.'):
                comments.append(line[2:].strip())
            elif not line:
                comments, field, values = [], None, {}
    return out


def main():
    lang_dir, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    wanted = {i for c, i, _ in entries(lang_dir / 'carwash.pot') if any(x.startswith('Web page') for x in c)}
    texts = {}
    for po in sorted(lang_dir.glob('*.po')):
        texts[po.stem] = {i: s for _, i, s in entries(po) if i in wanted and s}
    out.write_text('// Made by page_texts.py from content/lang: edit the catalogues, not this file.\n'
                   'var CARWASH_TEXTS = ' + json.dumps(texts, ensure_ascii=False, sort_keys=True, indent=1) + ';\n',
                   encoding='utf-8')


if __name__ == '__main__':
    main()
