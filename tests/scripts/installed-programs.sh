#!/usr/bin/env bash
# Installs the build into a fresh prefix, then runs the installed programs from elsewhere:
# shopadmin --help, shopadmin init of a shop folder, and packaging from that folder until its
# login window shows.
set -euo pipefail
build=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
export PATH="$work/prefix/bin:$PATH"
cd "$work"

shopadmin --help >"$work/help.txt"
grep -q "shopadmin init DIR" "$work/help.txt" || { echo "installed shopadmin --help shows no usage"; exit 1; }
shopadmin init "$work/shop" >"$work/init.log" || { cat "$work/init.log"; exit 1; }
cd "$work/shop"
# At 1024 by 768 the program gives no advice on the screen size; the login is its first window.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  packaging & program=$!
  found=0
  for _ in $(seq 60); do
    if xdotool search --name "^用户登陆$" >/dev/null 2>&1; then found=1; break; fi
    kill -0 $program 2>/dev/null || break
    sleep 0.5
  done
  kill $program 2>/dev/null || true
  wait $program 2>/dev/null || true
  [ $found -eq 1 ] || { echo "the installed packaging showed no login window"; exit 1; }
'
