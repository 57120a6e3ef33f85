#!/usr/bin/env bash
# Builds and runs the micro-benchmarks and the whole-process timings.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_BENCHMARKS=ON -DZT_BUILD_TESTS=OFF
cmake --build "$here/build-bench"
for b in "$here"/build-bench/bench/*_bench; do
  [ -x "$b" ] && "$b"
done
if command -v hyperfine >/dev/null; then
  ZANTREL_HOME="$(mktemp -d)" hyperfine -N --warmup 20 "$here/build-bench/zt --version" "$here/build-bench/zt help" "$here/build-bench/zt sk help"
fi
# The large listings against a Python script doing the same and the bare receiving.
"$here/bench/listing_ratios.sh" "$here/build-bench/zt"
if command -v hyperfine >/dev/null; then
  for listing in "resource service-instances" "resource service-keys" "iam service-ids" \
    "iam api-keys" "catalog search"; do
    "$here/bench/listing_bench.sh" "$listing" "$here/build-bench/zt"
  done
  "$here/bench/sk_vs_list_bench.sh" "$here/build-bench/zt"
  "$here/bench/sk_dns_import_bench.sh" "$here/build-bench/zt"
  "$here/bench/sk_loadbal_detail_bench.sh" "$here/build-bench/zt"
  "$here/bench/sk_cdn_load_bench.sh" "$here/build-bench/zt"
  "$here/bench/sk_securitygroup_rule_list_bench.sh" "$here/build-bench/zt"
fi
# Saved settings: the time of a save, and how often a SIGKILL splits a change of both files.
if command -v hyperfine >/dev/null; then
  "$here/bench/config_save_bench.sh" "$here/build-bench/zt"
fi
"$here/bench/config_split_kills.py" "$here/build-bench/zt" --kills 60 --modes 600,640,644,664
# Each file's content, mode and folder sync after each way a change of both files ends.
if command -v strace >/dev/null; then
  "$here/bench/config_endings.py" "$here/build-bench/zt"
fi
