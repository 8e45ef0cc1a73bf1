#!/usr/bin/env python3
"""Writes the web page's own texts in every language as texts.js, from the catalogues the game reads.

The page shows its texts (loading, turn your device, goodbye) before the game's data has arrived, so it
cannot read the catalogues the game packs; this copies their entries of the context "web page" into a
small script. It reads the compiled catalogues (<code>.mo, made by msgfmt from content/lang/<code>.po)
with Python's own gettext reader, so the page and the game take the same texts: no empty or fuzzy entry.
  page_texts.py OUT_JS CATALOGUE.mo...
"""
import gettext
import json
import pathlib
import sys

CONTEXT = 'web page\x04'


def page_texts(mo):
    with open(mo, 'rb') as f:
        catalogue = gettext.GNUTranslations(f)
    # The reader keeps every entry in _catalog, keyed "context\x04English" (the page has no plurals).
    return {key[len(CONTEXT):]: text for key, text in catalogue._catalog.items()
            if isinstance(key, str) and key.startswith(CONTEXT) and text}


def main():
    out, catalogues = pathlib.Path(sys.argv[1]), [pathlib.Path(p) for p in sys.argv[2:]]
    texts = {mo.stem: page_texts(mo) for mo in sorted(catalogues)}
    out.write_text('// Made by page_texts.py from content/lang: edit the catalogues, not this file.\n'
                   'var CARWASH_TEXTS = ' + json.dumps(texts, ensure_ascii=False, sort_keys=True, indent=1) + ';\n',
                   encoding='utf-8')


if __name__ == '__main__':
    main()
