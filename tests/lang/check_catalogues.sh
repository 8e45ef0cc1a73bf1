#!/usr/bin/env bash
# The catalogues as gettext's own tools read them:
# - msgfmt --check passes every .po without a word (syntax, header, plural forms, the {names} of the
#   python-brace-format entries) and reads the template;
# - every text the menu entry and the software-centre metadata show is in the template, so translators
#   see it (xgettext finds them as msgfmt will look them up);
# - the built menu entry and metadata carry every language's translation.
#   check_catalogues.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

for po in "$src"/content/lang/*.po; do
  if ! out=$(msgfmt --check --output-file=/dev/null "$po" 2>&1) || [ -n "$out" ]; then
    echo "$out"
    status=1
  fi
done
if ! out=$(msgfmt --output-file=/dev/null "$src/content/lang/carwash.pot" 2>&1) || [ -n "$out" ]; then
  echo "$out"
  status=1
fi

# The desktop keys msgfmt --desktop translates, but not the game's name.
xgettext --from-code=UTF-8 -k --keyword=GenericName --keyword=Comment --keyword=Keywords \
  --output="$work/packaging.pot" "$src"/packaging/*.desktop.in "$src"/packaging/*.metainfo.xml.in
if ! msgcmp --use-untranslated "$src/content/lang/carwash.pot" "$work/packaging.pot" 2>"$work/msgcmp.txt"; then
  sed "s|^$work/packaging.pot|packaging text|; s|used but not defined in .*|not in content/lang/carwash.pot|" \
    "$work/msgcmp.txt"
  status=1
fi

for po in "$src"/content/lang/*.po; do
  code=$(basename "$po" .po)
  grep -q "^GenericName\[$code\]=" "$build"/packaging/*.desktop ||
    { echo "the built menu entry has no $code name"; status=1; }
  grep -q "<summary xml:lang=\"$code\">" "$build"/packaging/*.metainfo.xml ||
    { echo "the built metadata has no $code summary"; status=1; }
done
exit "$status"
