#!/usr/bin/env bash
# scripts/pg-server given a port that another server holds says so; without a port it takes a
# free one, also when the port it used last is taken meanwhile.
set -euo pipefail
pg_server=$1
ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1 || { echo "skipped: no PostgreSQL server binaries"; exit 77; }
taken=$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"${PACKAGING_TEST_PG:-}")
[ -n "$taken" ] || { echo "skipped: PACKAGING_TEST_PG names no running server whose port is taken"; exit 77; }
dir=$(mktemp -d)
trap '"$pg_server" stop "$dir"; rm -rf "$dir"' EXIT

if "$pg_server" start "$dir" "$taken" 2>"$dir/err"; then
  echo "a start on the taken port $taken succeeded"; exit 1
fi
grep -q "cannot listen on port $taken" "$dir/err" || { echo "no clear message:"; cat "$dir/err"; exit 1; }

echo "$taken" >"$dir/port"
"$pg_server" start "$dir"
port=$(cat "$dir/port")
[ "$port" != "$taken" ] || { echo "took the taken port $taken"; exit 1; }
(exec 3<>"/dev/tcp/127.0.0.1/$port") || { echo "nothing listens on the port $port it wrote"; exit 1; }
