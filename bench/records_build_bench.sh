#!/usr/bin/env bash
# Times a clean build of zt_infra_api (the infrastructure API records, their codec and the
# service bindings) on two cores without ccache, over the checked-in records table and over
# the checked-in table filled up to 621 records and 6,319 fields in the kind mix of the
# whole API.
#
#   bench/records_build_bench.sh [SOURCE_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source_dir="$(cd "${1:-$here}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/bench/synthetic_records.py" "$source_dir/tools/infra_records.table" > "$work/synthetic.table"

time_build() {  # name table
  local build="$work/build-$1"
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF \
    -DZT_INFRA_RECORDS_TABLE="$2" > /dev/null
  # What zt_infra_api builds on comes from ccache; only the library itself is timed.
  cmake --build "$build" -j3 --target zt_sdk zt_gen_infra_records > /dev/null
  local start end
  start=$(date +%s.%N)
  CCACHE_DISABLE=1 taskset -c 0,1 cmake --build "$build" -j2 --target zt_infra_api \
    > "$work/$1.log" 2>&1 || { tail -20 "$work/$1.log"; exit 1; }
  end=$(date +%s.%N)
  printf '%-12s clean build of zt_infra_api on 2 cores: %.1f s\n' "$1" "$(echo "$end - $start" | bc)"
}

time_build table "$source_dir/tools/infra_records.table"
time_build synthetic "$work/synthetic.table"
