#!/usr/bin/env bash
# Builds the web page into build-web/site/: index.html, its script, the program
# (.js and .wasm, every language in it) and the icon. Installs emscripten first when
# it is missing. docs/WEB.md says how to serve the folder.
#   VELARIDOMO_WEB_BUILD_DIR  the build folder (default build-web; the site goes in its site/)
#   VELARIDOMO_JOBS           parallel compiles (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="${VELARIDOMO_WEB_BUILD_DIR:-build-web}"
jobs="${VELARIDOMO_JOBS:-$(nproc)}"
bash scripts/install-deps.sh --web >&2

# emscripten's JavaScript optimiser loads acorn, which Debian installs as a node module.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S . -B "$build/program" -DCMAKE_BUILD_TYPE=Release -DVELARIDOMO_GL=es2 >/dev/null
cmake --build "$build/program" -j"$jobs"

site="$build/site"
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$build/program/page/velaridomo.js" "$build/program/page/velaridomo.wasm" "$site.new/"
cp web/shell.js "$site.new/shell.js"
cp packaging/velaridomo.png "$site.new/icon.png"
python3 - "$root/web/index.html" "$root/texts/web-page.tsv" "$site.new/index.html" <<'PY'
import html, json, sys
source, table, out = sys.argv[1:]
rows = [line.rstrip("\n").split("\t") for line in open(table, encoding="utf-8")
        if line.strip() and not line.startswith("#")]
languages = rows[0][1:]
texts = {row[0]: dict(zip(languages, row[1:])) for row in rows[1:]}
# The page's HTML is Italian, the default; its script shows the texts of the language it starts
# in and of the one a visitor picks. Sentences in HTML are escaped for HTML; those in the script
# are JavaScript, with "</" broken so that none can end the script element.
script = json.dumps({code: {key: texts[key][code] for key in ("description", "noWebgl", "loadFailed")}
                     for code in languages}, ensure_ascii=False).replace("</", "<\\/")
alternates = "\n".join(f'<link rel="alternate" hreflang="{code}" href="?lang={code}">' for code in languages[1:])
values = {"@DESCRIPTION@": html.escape(texts["description"]["it"]), "@NOSCRIPT@": html.escape(texts["noscript"]["it"]),
          "@TEXTS@": script, "@ALTERNATE@": alternates}
text = open(source, encoding="utf-8").read()
for key, value in values.items():
    if key not in text:
        sys.exit("web/index.html has no " + key)
    text = text.replace(key, value)
open(out, "w", encoding="utf-8").write(text)
PY
rm -rf "$site"
mv "$site.new" "$site"

# The page's weight as a browser fetches it compressed.
total=0
for f in index.html shell.js velaridomo.js velaridomo.wasm icon.png; do
  total=$((total + $(gzip -9 -c "$site/$f" | wc -c)))
done
echo "$site: $((total / 1024)) KB gzipped"
