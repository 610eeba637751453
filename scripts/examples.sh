#!/usr/bin/env bash
# Sets up, builds the host, the module and its resources (no tests, no
# benchmarks), and plays every script in examples/ into build/examples/,
# where each script's transcript (NAME.txt), the documents it saves (SVG) and
# index.html, which shows every document beside its transcript ("nothing
# drawn" for a page without art), end up. Then every saved page is checked:
# all art on the page, no barcode over another.
# examples.sh [--keep-going]: --keep-going plays every script to its end
# even after a failed expectation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host_args=()
for a in "$@"; do
  case "$a" in
    --keep-going) host_args+=(--keep-going) ;;
    *) echo "usage: scripts/examples.sh [--keep-going]" >&2; exit 2 ;;
  esac
done
"$root/scripts/setup.sh"
build="$root/build/normal"
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
# The same generator as scripts/build.sh, so that the test run can reuse the folder.
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target vexa4-host vexa4-check-pages VEXA4 vexa4_resources
program="$build/bin/vexa4-host"
checker="$build/bin/vexa4-check-pages"
out="$root/build/examples"
mkdir -p "$out"

escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }

# A transcript for the page: the routine lines (the module's start-up, the
# menu's item texts rewritten for a new order, the art inside barcode groups
# of a dump) folded away, so that what the module did reads first.
fold_routine() {
  escape | awk '
    instartup {
      startup = startup $0 "\n"; lines++
      if ($0 ~ /^start-up result: /) {
        printf "<details><summary>== start-up (%d lines), %s</summary>%s</details>", lines, $0, startup
        instartup = 0
      }
      next
    }
    function kind(line) {
      if (line ~ /^suite acquired: /) return "suites acquired"
      if (line ~ /^notifier added: /) return "notifiers added"
      if (line ~ /^menu item text: /) return "menu item texts changed"
      if (line ~ /^      +[0-9]+(\.[0-9]+)+ /) return "lines of art inside groups"
      return ""
    }
    function flush() {
      if (n >= 3) {
        printf "<details><summary>%d %s</summary>%s</details>", n, runkind, run
      } else if (n > 0) {
        printf "%s", run
      }
      n = 0; run = ""; runkind = ""
    }
    /^== start-up$/ { flush(); instartup = 1; startup = $0 "\n"; lines = 1; next }
    {
      k = kind($0)
      if (k != runkind) flush()
      if (k == "") { print; next }
      runkind = k; n++; run = run $0 "\n"
    }
    END { flush(); if (instartup) printf "%s", startup }'
}

# The opening comment of a script: what the example shows.
description() { sed -n '/^#/!q; s/^# \{0,1\}//p' "$1" | escape; }

# Shown at a size where a small barcode can be seen: 1.5 to 4 pixels a point.
image_width() {
  local w
  w=$(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)pt".*/\1/p' "$1" | head -n 1)
  awk -v w="${w:-320}" 'BEGIN { s = 500 / w; if (s < 1.5) s = 1.5; if (s > 4) s = 4; printf "%d", w * s }'
}

status=0
sections="$out/sections.html"
toc="$out/toc.html"
: > "$sections"
: > "$toc"
for script in "$root"/examples/*.vxs; do
  name=$(basename "$script" .vxs)
  profile="$out/profile-$name"
  rm -rf "$profile"
  echo "== $name"
  result="ok"
  cls="ok"
  if (cd "$out" && "$program" --profile "$profile" ${host_args[@]+"${host_args[@]}"} "$script" > "$out/$name.txt"); then
    echo "   ok: transcript $out/$name.txt"
  else
    code=$?
    result="FAILED (exit $code)"
    cls="failed"
    echo "   FAILED (exit $code): see $out/$name.txt and the message above"
    status=1
  fi
  problems=$("$checker" "$script" "$out" | grep -v "pages checked" || true)
  if [ -n "$problems" ]; then
    echo "$problems" | sed 's/^/   page: /'
    result="$result, page problems"
    cls="failed"
    status=1
  fi
  echo "<li><a href=\"#$name\">$name</a> <span class=\"$cls\">$result</span></li>" >> "$toc"
  # A page that draws nothing is said to, rather than shown blank.
  blank=$("$checker" --nothing-drawn "$script" "$out" || true)
  {
    echo "<section id=\"$name\"><h2>$name <span class=\"$cls\">$result</span></h2>"
    echo "<p class=\"what\">$(description "$script")</p>"
    [ -n "$problems" ] && echo "<pre class=\"failed\">$(echo "$problems" | escape)</pre>"
    echo "<div class=\"row\"><div class=\"doc\">"
    for svg in $(sed -n 's/^save[[:space:]]\+\([^[:space:]#]\+\).*/\1/p' "$script"); do
      [ -f "$out/$svg" ] || continue
      if printf '%s\n' "$blank" | grep -qxF -- "$svg"; then
        echo "<p class=\"blank\">nothing drawn<br><a href=\"$svg\">$svg</a></p>"
      else
        echo "<p><a href=\"$svg\"><img src=\"$svg\" alt=\"$svg\" width=\"$(image_width "$out/$svg")\"></a><br>$svg</p>"
      fi
    done
    echo "<details><summary>script</summary><pre>"
    escape < "$script"
    echo "</pre></details></div><pre class=\"transcript\">"
    fold_routine < "$out/$name.txt"
    echo "</pre></div></section>"
  } >> "$sections"
done

index="$out/index.html"
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>VEXA4 examples</title><style>'
  echo 'body{font-family:sans-serif;margin:1em}section{border-top:1px solid #ccc;padding:1em 0}'
  echo '.row{display:flex;gap:1em;align-items:flex-start}.doc{flex:0 1 auto;max-width:55%}'
  echo '.doc img{max-width:100%;height:auto;border:1px solid #999;background:#eee}'
  echo 'pre{background:#f6f6f6;font-size:12px;margin:0;overflow:auto}.transcript{flex:1;max-height:40em}'
  echo 'details summary{color:#666;cursor:pointer}ul.toc{columns:3}.blank{color:#666;font-style:italic}'
  echo '.failed{color:#b00}</style></head><body><h1>VEXA4 examples</h1><ul class="toc">'
  cat "$toc"
  echo '</ul>'
  cat "$sections"
  echo '</body></html>'
} > "$index"
rm -f "$toc" "$sections"

echo
echo "host program:   $program   (vexa4-host --help; README.md, \"The headless host\")"
echo "saved documents: $out/*.svg"
echo "all at once:     $index"
exit $status
