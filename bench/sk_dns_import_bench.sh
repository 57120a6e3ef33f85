#!/bin/sh
# Whole-process figures of "zt sk dns import" of a zone file of RECORDS records (default
# 10,000) against a local HTTPS stand-in of the infrastructure API (bench/sk_listing_fake.py):
# the requests one import sends, and hyperfine timings of the import and of its --dry-run
# (reading the file only).
#
#   bench/sk_dns_import_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs of the import (default 3).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-3}
records=${RECORDS:-10000}

. "$root/bench/sk_fake.sh"
python3 - "$records" >"$work/zone.txt" <<'PY'
import sys
n = int(sys.argv[1])
print("$ORIGIN example.com.\n$TTL 3600")
print("@ IN SOA ns1 hostmaster ( 2026121501 7200 900 1209600 3600 ) ; serial")
print("@ IN NS ns1.example.net.")
forms = ["h{0} 300 IN A 10.{1}.{2}.{3}", "h{0} IN AAAA fe80::{4}", "h{0} IN CNAME www",
         "h{0}.example.com. 900 IN MX 10 mail", 'h{0} IN TXT "v=zt1 key{0}" "part two"',
         "h{0} IN A ( 10.1.2.{3} ) ; note"]
for i in range(n):
    print(forms[i % 6].format(i, i // 65536 % 256, i // 256 % 256, i % 256, i % 65536))
PY

: >"$work/requests.log"
"$zt" sk dns import "$work/zone.txt" >"$work/out" 2>&1 || { tail -5 "$work/out"; exit 1; }
requests=$(wc -l <"$work/requests.log")
created=$(grep -c "^Created resource record" "$work/out" || true)
echo "zt sk dns import of $records records: $created records created with $requests requests"

hyperfine -N --warmup 3 --runs 20 --command-name "zt sk dns import --dry-run ($records records)" \
  "$zt sk dns import $work/zone.txt --dry-run"
hyperfine -N --runs "$runs" --command-name "zt sk dns import ($records records)" \
  "$zt sk dns import $work/zone.txt"
