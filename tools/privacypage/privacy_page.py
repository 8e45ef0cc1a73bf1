#!/usr/bin/env python3
"""Writes the game's privacy policy as a web page in every language of the game.

The page says in the game's own words what the game keeps on the device, that nothing leaves it and what
its house ads are. Its texts are the catalogues' entries of the context "privacy page" (content/lang),
read from the compiled catalogues as the game and the web page read theirs, so the catalogue of a new
language brings its page with it; a text a catalogue leaves out shows in English.
  privacy_page.py OUT_DIR CATALOGUE.mo...
writes OUT_DIR/<language>.html for English and each catalogue, and OUT_DIR/index.html (the English page).
"""
import gettext
import html
import pathlib
import sys

CONTEXT = "privacy page"

# The page, top to bottom: (kind, English text). {ad} is the word on the ads' badge in the page's language.
PAGE = [
    ("h1", "Privacy policy of Bubble Car Wash"),
    ("lead", "Bubble Car Wash is a game for young children. This page says in plain words what the game keeps, "
             "and what it does not."),
    ("h2", "What the game keeps"),
    ("p", "The game keeps a few settings on this device, so that it carries on where you left off: your answer to "
          "the ads question, whether music and sound are on, the car the carousel shows first, the cars, colours "
          "and stickers unlocked, and the cars kept in the garage."),
    ("p", "In a web browser they are kept in the browser's own storage for this site; on a computer, in your "
          "user's data folder."),
    ("h2", "What leaves the device"),
    ("p", "Nothing. The game sends nothing anywhere: there are no accounts, no statistics and no tracking, and it "
          "plays without an internet connection."),
    ("h2", "The ads"),
    ("p", "The ads in the game are house ads: friendly cards that the game draws itself, each clearly marked "
          "\u201c{ad}\u201d. They come from nowhere else, and nobody learns that one was shown."),
    ("p", "Your answer to the ads question stays on this device. The house ads look the same whichever answer you "
          "give, and nothing about you is used to choose them."),
    ("h2", "Children"),
    ("p", "The game asks children for nothing: no names, no photos, no voices. A link out of the game, like the "
          "one to this page, opens only once a grown-up has solved the sum of the parental gate."),
    ("h2", "Removing what the game keeps"),
    ("p", "Uninstalling the game, or clearing this site's data in the browser, removes everything it kept."),
    ("end", "To go back to the game, close this page."),
]
LANGUAGE_NAME = "English"   # each catalogue translates it with its language's own name
OTHER_LANGUAGES = "In other languages:"
AD = "Ad"

STYLE = """
body { margin: 0; font: 18px/1.55 "DejaVu Sans", Verdana, sans-serif; color: #2b2140; background: #e9f8ff; }
header { color: #fff; padding: 28px 24px 22px; border-bottom: 8px solid #2b2140;
         background: radial-gradient(circle at 92% 38%, #ffffffaa 0 22px, transparent 23px),
                     radial-gradient(circle at 85% 72%, #ffffff88 0 12px, transparent 13px),
                     radial-gradient(circle at 97% 80%, #ffffff77 0 8px, transparent 9px), #26beb4; }
header h1 { margin: 0 auto; max-width: 44rem; padding-right: 3rem; font-size: 1.9rem; line-height: 1.25; }
main { max-width: 44rem; margin: 0 auto; padding: 8px 24px 32px; }
.lead { font-size: 1.15rem; }
h2 { margin: 1.6em 0 0.3em; color: #3569e6; }
.languages { font-size: 0.95rem; margin: 1.2em 0 0; }
.languages a { color: #3569e6; margin-right: 0.6em; }
.end { margin-top: 2em; padding: 14px 18px; background: #fff6c8; border-radius: 14px; border: 3px solid #ffce3c; }
"""


class English:
    """The catalogues' own language: every text as it is written."""

    def pgettext(self, context, english):
        return english

    def gettext(self, english):
        return english


def page(code, catalogue, languages):
    def tr(english):
        # The word on the ads' badge is the game's own text, not the page's.
        return catalogue.gettext(english) if english == AD else catalogue.pgettext(CONTEXT, english)

    body = []
    for kind, english in PAGE:
        words = html.escape(tr(english).replace("{ad}", tr(AD)))
        if kind == "h1":
            body.append(f"<header><h1>{words}</h1></header>\n<main>")
        elif kind == "h2":
            body.append(f"<h2>{words}</h2>")
        elif kind == "p":
            body.append(f"<p>{words}</p>")
        else:
            body.append(f'<p class="{kind}">{words}</p>')
    links = " ".join(f'<a href="{other}.html" hreflang="{other}" lang="{other}">{html.escape(name)}</a>'
                     for other, name in languages if other != code)
    body.append(f'<p class="languages">{html.escape(tr(OTHER_LANGUAGES))} {links}</p>\n</main>')
    title = html.escape(tr(PAGE[0][1]))
    return (f'<!DOCTYPE html>\n<html lang="{code}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n<title>{title}</title>\n'
            f"<style>{STYLE}</style>\n</head>\n<body>\n" + "\n".join(body) + "\n</body>\n</html>\n")


def main():
    out = pathlib.Path(sys.argv[1])
    catalogues = {"en": English()}
    for mo in sorted(pathlib.Path(p) for p in sys.argv[2:]):
        with open(mo, "rb") as f:
            catalogues[mo.stem] = gettext.GNUTranslations(f)
    languages = [(code, c.pgettext(CONTEXT, LANGUAGE_NAME)) for code, c in catalogues.items()]
    out.mkdir(parents=True, exist_ok=True)
    for code, catalogue in catalogues.items():
        (out / f"{code}.html").write_text(page(code, catalogue, languages), encoding="utf-8")
    (out / "index.html").write_text(page("en", catalogues["en"], languages), encoding="utf-8")


if __name__ == "__main__":
    main()
