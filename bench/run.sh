#!/usr/bin/env bash
# Times the report generator on generated workloads of about 10 MB and 100 MB of input,
# beside `wc -l` and `cat` on the same files, and prints speed, ratio to `wc -l`, peak
# RSS and the growth from the small to the large workload. See bench/README.md.
#
# Usage: bench/run.sh [VORNEPOSTPRO [KORVEXDIR]]
#   defaults: build/bin/vornepostpro and build/stage of the repository
# Environment: BENCH_SIZES ("10 100"), BENCH_RUNS (3), BENCH_REF_RUNS (7), BENCH_SEED (1),
#   BENCH_GEN_ARGS ("--repeat"), BENCH_DIR (scratch, default a new /tmp/vorne-bench.*),
#   BENCH_KEEP (keep the scratch directory), BENCH_NO_GNU_TIME (sample peak RSS from /proc
#   even where GNU time exists), CXX (compiler for the workload tools).
set -u

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
bin=${1:-$repo/build/bin/vornepostpro}
korvex=${2:-$repo/build/stage}
sizes=${BENCH_SIZES:-10 100}
runs=${BENCH_RUNS:-3}
ref_runs=${BENCH_REF_RUNS:-7}
seed=${BENCH_SEED:-1}
gen_args=${BENCH_GEN_ARGS:---repeat}

die() { echo "bench: $*" >&2; exit 1; }
[ -x "$bin" ] || die "no generator binary at $bin (build it, or give its path as the first argument)"
[ -d "$korvex" ] || die "no installation directory at $korvex (give it as the second argument)"
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
korvex=$(cd "$korvex" && pwd)

if [ -n "${BENCH_DIR:-}" ]; then
  scratch=$BENCH_DIR
  mkdir -p "$scratch" || die "cannot create $scratch"
else
  scratch=$(mktemp -d /tmp/vorne-bench.XXXXXX) || die "cannot create a scratch directory"
fi
[ -n "${BENCH_KEEP:-}" ] || trap 'rm -rf "$scratch"' EXIT

# ---- tools ----------------------------------------------------------------------------
cxx=${CXX:-c++}
for tool in gen_workload check_workload; do
  "$cxx" -O2 -std=c++17 -o "$scratch/$tool" "$here/$tool.cpp" || die "cannot build $tool with $cxx"
done

gnu_time=
if [ -n "${BENCH_NO_GNU_TIME:-}" ]; then
  :  # the /proc sampling below, forced
elif /usr/bin/time -f '%M' true >/dev/null 2>&1; then
  gnu_time=/usr/bin/time
elif [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "bench: installing GNU time" >&2
  { apt-get install -y -qq time || { apt-get update -qq && apt-get install -y -qq time; }; } >/dev/null 2>&1
  /usr/bin/time -f '%M' true >/dev/null 2>&1 && gnu_time=/usr/bin/time
fi
[ -n "$gnu_time" ] || echo "bench: GNU time not available; peak RSS is sampled from /proc (approximate, marked ~)" >&2

now() {  # wall clock in seconds with microseconds
  if [ -n "${EPOCHREALTIME:-}" ]; then echo "${EPOCHREALTIME/,/.}"; else date +%s.%N; fi
}

# peak_rss OUTFILE ERRFILE CMD...: runs CMD once, its stderr to ERRFILE, and writes its
# peak RSS in KB to OUTFILE; returns the command's exit status.
peak_rss() {
  local out=$1 err=$2; shift 2
  if [ -n "$gnu_time" ]; then
    "$gnu_time" -f '%M' -o "$out.time" "$@" 2>"$err"
    local status=$?
    tail -n 1 "$out.time" >"$out"
    return $status
  fi
  "$@" 2>"$err" &
  local pid=$! hwm=0 v
  while kill -0 "$pid" 2>/dev/null; do
    v=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$v" ] && hwm=$v
    sleep 0.005
  done
  wait "$pid"
  local status=$?
  echo "~$hwm" >"$out"
  return $status
}

# median_time N CMD...: the median wall time of N runs (stdout and stderr dropped).
median_time() {
  local n=$1 i t0 t1 times=()
  shift
  for ((i = 0; i < n; i++)); do
    rm -f out.ro out.rod  # every generator run creates its outputs afresh
    t0=$(now)
    "$@" >/dev/null 2>&1
    t1=$(now)
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

# The generator command of a mode, run in the workload's output directory.
generator_command() {  # mode root -> the array gen
  gen=(env "KORVEXDIR=$korvex")
  [ "$1" = RO ] && gen+=(VORNE_OPTION_RO=1)
  gen+=("$bin" "$2" out.rod)
}

# A run is good when it ends with status 0 or 3 and reports nothing beyond information
# and the warning that some tests are incorrect.
unexpected_messages() {  # stderr file
  grep -v -E '^Korvex-I-|^Korvex-W-TEST_ERRO,' "$1" || true
}

# ---- measurements -----------------------------------------------------------------------
declare -A secs rss outmb mb note
failed=0 noted=
echo "Benchmark of $bin"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //'), $(nproc) cores, $(uname -sr)"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')   commit: $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo '?')"
echo "workload: seed $seed, generator options: ${gen_args:-none}; median time of $runs runs ($ref_runs for wc and cat)"
echo

for size in $sizes; do
  root=$scratch/w$size
  work=$scratch/out$size
  mkdir -p "$work"
  # shellcheck disable=SC2086
  "$scratch/gen_workload" --seed "$seed" --target-mb "$size" $gen_args --out "$root" >"$scratch/gen$size.log" ||
    die "workload generator failed: $(cat "$scratch/gen$size.log")"
  "$scratch/check_workload" "$root" >"$scratch/check$size.log" 2>&1 ||
    die "the generated workload is inconsistent: $(cat "$scratch/check$size.log")"
  bytes=$(cat "$root.tdc" "$root.rio" | wc -c)
  mb[$size]=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
  echo "workload ${size}: $(sed "s|$scratch/||" "$scratch/gen$size.log")"
  cat "$root.tdc" "$root.rio" >/dev/null  # page cache warm for every contestant

  cd "$scratch" || exit 1
  peak_rss "$scratch/rss" /dev/null wc -l "$root.tdc" "$root.rio" >/dev/null
  rss[$size,wc]=$(cat "$scratch/rss")
  secs[$size,wc]=$(median_time "$ref_runs" wc -l "$root.tdc" "$root.rio")
  peak_rss "$scratch/rss" /dev/null cat "$root.tdc" "$root.rio" >/dev/null
  rss[$size,cat]=$(cat "$scratch/rss")
  secs[$size,cat]=$(median_time "$ref_runs" cat "$root.tdc" "$root.rio")

  for mode in ROD RO; do
    cd "$work" || die "cannot enter $work"
    err=$scratch/stderr.$size.$mode
    generator_command "$mode" "$root"
    rm -f out.ro out.rod
    peak_rss "$scratch/rss" "$err" "${gen[@]}"
    status=$?
    want=(out.rod)
    [ "$mode" = RO ] && want+=(out.ro)
    missing=
    for f in "${want[@]}"; do [ -s "$f" ] || missing="$missing $f"; done
    extra=$(unexpected_messages "$err")
    if [ "$status" != 0 ] && [ "$status" != 3 ] || [ -n "$missing" ]; then
      echo
      echo "FAILED: the generator ($mode run) on the ${size} MB workload: exit status $status${missing:+, not written:$missing}"
      echo "its messages (first 20 lines):"
      if [ -s "$err" ]; then head -n 20 "$err" | sed 's/^/  /'; else echo "  (none)"; fi
      failed=1
      cd "$scratch" || exit 1
      continue
    fi
    if [ -n "$extra" ]; then
      echo "WARNING: the generator ($mode run, ${size} MB) reported more than the expected TEST_ERRO:"
      echo "$extra" | head -n 20 | sed 's/^/  /'
      note[$size,$mode]="*"
      noted=1
    fi
    rss[$size,$mode]=$(cat "$scratch/rss")
    outmb[$size,$mode]=$(cat "${want[@]}" | wc -c | awk '{ printf "%.1f", $1 / 1e6 }')
    secs[$size,$mode]=$(median_time "$runs" "${gen[@]}")
    cd "$scratch" || exit 1
  done
done

# ---- report -------------------------------------------------------------------------------
echo
printf '%-9s %-16s %9s %9s %9s %9s %11s %9s\n' workload run "input MB" seconds "MB/s" "x wc -l" "peak RSS MB" "out MB"
for size in $sizes; do
  for what in wc cat ROD RO; do
    case $what in
      wc) label="wc -l" ;; cat) label="cat >/dev/null" ;; ROD) label="generator ROD" ;; RO) label="generator RO+ROD" ;;
    esac
    [ -n "${secs[$size,$what]:-}" ] || { printf '%-9s %-16s %9s %9s\n' "${size}MB" "$label" "${mb[$size]}" "failed"; continue; }
    label="$label${note[$size,$what]:-}"
    awk -v w="${size}MB" -v l="$label" -v m="${mb[$size]}" -v s="${secs[$size,$what]}" -v r="${secs[$size,wc]}" \
        -v k="${rss[$size,$what]}" -v o="${outmb[$size,$what]:--}" 'BEGIN {
      approx = sub(/^~/, "", k) ? "~" : ""
      printf "%-9s %-16s %9s %9.4f %9.0f %9.1f %11s %9s\n", w, l, m, s, (s > 0 ? m / s : 0), (r > 0 ? s / r : 0),
             approx sprintf("%.1f", k / 1024), o }'
  done
done

[ -n "$noted" ] && echo "* the generator reported unexpected messages in this run (printed above)"

# shellcheck disable=SC2086
set -- $sizes
small=$1 large=${!#}
if [ $# -ge 2 ]; then
  echo
  echo "growth from ${small} MB to ${large} MB (input x$(awk -v a="${mb[$small]}" -v b="${mb[$large]}" 'BEGIN { printf "%.2f", b / a }')):"
  for what in wc ROD RO; do
    if [ -z "${secs[$small,$what]:-}" ] || [ -z "${secs[$large,$what]:-}" ]; then continue; fi
    awk -v l="$what" -v a="${secs[$small,$what]}" -v b="${secs[$large,$what]}" -v ra="${rss[$small,$what]}" -v rb="${rss[$large,$what]}" 'BEGIN {
      sub(/^~/, "", ra); sub(/^~/, "", rb)
      printf "  %-4s time x%.2f, peak RSS %.1f -> %.1f MB\n", l, (a > 0 ? b / a : 0), ra / 1024, rb / 1024 }'
  done
fi

# The targets of the performance work, checked on the largest workload.
if [ -n "${secs[$large,ROD]:-}" ] && [ -n "${secs[$large,RO]:-}" ]; then
  echo
  echo "targets on the ${large} MB workload:"
  awk -v rod="${secs[$large,ROD]}" -v ro="${secs[$large,RO]}" -v wc="${secs[$large,wc]}" -v k="${rss[$large,ROD]}" \
      -v k2="${rss[$large,RO]}" -v a="${secs[$small,ROD]:-0}" -v m1="${mb[$small]:-0}" -v m2="${mb[$large]}" 'BEGIN {
    sub(/^~/, "", k); sub(/^~/, "", k2)
    if (k2 > k) k = k2
    printf "  ROD run <= 30 x wc -l:      %6.1f x   %s\n", rod / wc, (rod / wc <= 30 ? "met" : "MISSED")
    printf "  RO+ROD run <= 40 x wc -l:   %6.1f x   %s\n", ro / wc, (ro / wc <= 40 ? "met" : "MISSED")
    printf "  peak RSS <= 32 MB:          %6.1f MB  %s\n", k / 1024, (k / 1024 <= 32 ? "met" : "MISSED")
    if (a > 0 && m1 > 0) {
      g = (rod / a) / (m2 / m1) * 10
      printf "  10 x input <= 11 x time:    %6.1f x   %s\n", g, (g <= 11 ? "met" : "MISSED")
    } }'
fi
[ -n "${BENCH_KEEP:-}" ] && echo && echo "workloads and outputs kept in $scratch"
exit $failed
