#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Runs the fuzz harnesses of the game's file loaders (fuzz/) and reports, for
# each, the inputs executed and the findings. Exits non-zero on any finding.
#
#   tools/fuzz.sh [SECONDS]                 every harness for SECONDS (15)
#   tools/fuzz.sh --runs N                  every harness for N inputs instead
#   options: --build-dir DIR (default build-fuzz in the source tree; a build
#            configured with -DTARNWICK_FUZZ=ON is used as it is, a new one is
#            configured with clang), --seconds N, --parallel N (harnesses at
#            a time, default 2), --only NAME (a harness such as pcx; may be
#            repeated), --workers N (processes per harness sharing its
#            corpus, default 1; --runs is shared out among them).
#
# Each harness starts from its seeds (fuzz/corpus/NAME) and the corpus it
# grew in earlier runs (DIR/fuzz-runs/NAME/corpus); a finding is kept as
# DIR/fuzz-runs/NAME/findings/<run>-crash-<hash> with the harness's log beside
# it. Reproduce one with: DIR/fuzz/fuzz_NAME FILE
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$source_dir/build-fuzz"
seconds=15
runs=""
parallel=2
workers=1
only=()

usage() { sed -n '3,18p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --parallel) parallel="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --only) only+=("$2"); shift 2 ;;
    -h|--help) usage; exit 0 ;;
    [0-9]*) seconds="$1"; shift ;;
    *) echo "fuzz.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
case "$build_dir" in /*) ;; *) build_dir="$PWD/$build_dir" ;; esac

all=(lake_file terrain_table tile_pictures bezel pcx setup_choices honor_rolls saved_game
     input_script settings saved_file manual save_check)
[ ${#only[@]} -gt 0 ] && harnesses=("${only[@]}") || harnesses=("${all[@]}")

# Options of one harness beyond the common ones. PCX inputs are held to 8 KiB:
# that is enough for every header and run the reader knows, while a whole
# picture's worth of lines would make each input cost many times more.
extra_options() {
  case "$1" in
    pcx) echo "-max_len=8192" ;;
    *) echo "" ;;
  esac
}

# --- The build ----------------------------------------------------------------

if [ -f "$build_dir/CMakeCache.txt" ]; then
  if ! grep -q '^TARNWICK_FUZZ:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    echo "fuzz.sh: $build_dir is not configured with -DTARNWICK_FUZZ=ON" >&2
    exit 2
  fi
else
  echo "Configuring $build_dir (clang, sanitizers, fuzz harnesses)"
  CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF > "$build_dir.configure.log" 2>&1 ||
    { cat "$build_dir.configure.log" >&2; exit 2; }
fi
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build_dir" --target "${targets[@]}" -j "$(( parallel > 3 ? parallel : 3 ))" \
  > "$build_dir/fuzz-build.log" 2>&1 || { tail -40 "$build_dir/fuzz-build.log" >&2; exit 2; }

# --- The runs -------------------------------------------------------------------

stamp="$(date +%Y%m%d-%H%M%S)"
limit="-max_total_time=$seconds"
[ -n "$runs" ] && limit="-runs=$(( (runs + workers - 1) / workers ))"

results="$build_dir/fuzz-runs/$stamp.results"
mkdir -p "$build_dir/fuzz-runs"
: > "$results"

run_harness() {
  local name="$1" work="$build_dir/fuzz-runs/$1"
  mkdir -p "$work/corpus" "$work/findings"
  cp -n "$source_dir/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  local log="$work/findings/$stamp.log"
  local started=$SECONDS status=0 w
  # The workers share the corpus directory: each takes up what the others add.
  for (( w = 1; w <= workers; ++w )); do
    # shellcheck disable=SC2046
    (cd "$work" && "$build_dir/fuzz/fuzz_$name" "$limit" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$work/findings/$stamp-" $(extra_options "$name") corpus) \
      > "$log.$w" 2>&1 &
  done
  for (( w = 1; w <= workers; ++w )); do wait -n || status=$?; done
  cat "$log".* > "$log" && rm -f "$log".*
  local executed found
  executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{n += $1} END {print n}')"
  found="$(find "$work/findings" -name "$stamp-*" | wc -l)"
  [ "$status" -ne 0 ] && [ "$found" -eq 0 ] && found=1  # it stopped without leaving an input
  printf '%-14s %12s executions %6s s  %s finding(s)%s\n' "$name" "${executed:-?}" \
    "$(( SECONDS - started ))" "$found" "$([ "$found" -gt 0 ] && echo "  -> $log")" |
    tee -a "$results"
}

if [ -n "$runs" ]; then each="$runs inputs"; else each="$seconds s"; fi
echo "Fuzzing ${#harnesses[@]} harness(es), $each each, $parallel at a time"
for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_harness "$h" &
done
wait
if grep -q -- '-> ' "$results"; then
  echo "fuzz.sh: findings (see the logs named above)" >&2
  exit 1
fi
echo "No findings."
