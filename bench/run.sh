#!/usr/bin/env bash
# Times the report generator on generated workloads of about 10 MB and 100 MB of input,
# beside `wc -l` and `cat` on the same files, and prints speed, ratio to `wc -l`, peak
# RSS and the growth from the small to the large workload. See bench/README.md.
#
# Usage: bench/run.sh [VORNEPOSTPRO [KORVEXDIR]]
#   defaults: build/bin/vornepostpro and build/stage of the repository
# The viewer vornerod beside VORNEPOSTPRO, when built, is timed on the ROD of each workload
# (JUnit XML and page) against the generator run that wrote it.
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
    rm -f out.ro out.rod out.xml out.html  # every run creates its outputs afresh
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

viewer=$(dirname "$bin")/vornerod
[ -x "$viewer" ] || { echo "bench: no vornerod beside the generator: its row is left out" >&2; viewer=; }

# ---- measurements -----------------------------------------------------------------------
declare -A secs rss outmb mb note rodmb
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
    [ "$mode" = ROD ] && cp out.rod viewer.rod  # the ROD this run wrote, for the viewer
    cd "$scratch" || exit 1
  done

  # The viewer on that ROD: JUnit XML and page, as a nightly CI step would run it.
  if [ -n "$viewer" ] && [ -s "$work/viewer.rod" ]; then
    cd "$work" || exit 1
    view=("$viewer" --junit out.xml --html out.html viewer.rod)
    rm -f out.xml out.html
    peak_rss "$scratch/rss" "$scratch/stderr.$size.viewer" "${view[@]}" >/dev/null
    status=$?
    if [ "$status" -gt 1 ] || [ ! -s out.xml ] || [ ! -s out.html ]; then
      echo
      echo "FAILED: vornerod on the ROD of the ${size} MB workload: exit status $status"
      head -n 20 "$scratch/stderr.$size.viewer" | sed 's/^/  /'
      failed=1
    else
      rss[$size,viewer]=$(cat "$scratch/rss")
      outmb[$size,viewer]=$(cat out.xml out.html | wc -c | awk '{ printf "%.1f", $1 / 1e6 }')
      rodmb[$size]=$(wc -c < viewer.rod | awk '{ printf "%.1f", $1 / 1e6 }')
      secs[$size,viewer]=$(median_time "$runs" "${view[@]}")
    fi
    rm -f viewer.rod out.xml out.html
    cd "$scratch" || exit 1
  fi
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

if [ -n "$viewer" ]; then
  echo
  echo "vornerod --junit --html on the ROD written by the generator's ROD run:"
  printf '%-9s %9s %9s %9s %11s %9s %14s %9s\n' workload "ROD MB" seconds "MB/s" "peak RSS MB" "out MB" "generator ROD s" "ratio"
  for size in $sizes; do
    [ -n "${secs[$size,viewer]:-}" ] || { printf '%-9s %9s\n' "${size}MB" failed; continue; }
    awk -v w="${size}MB" -v m="${rodmb[$size]}" -v s="${secs[$size,viewer]}" -v k="${rss[$size,viewer]}" \
        -v o="${outmb[$size,viewer]}" -v g="${secs[$size,ROD]:-0}" 'BEGIN {
      approx = sub(/^~/, "", k) ? "~" : ""
      printf "%-9s %9s %9.4f %9.0f %11s %9s %14.4f %9s\n", w, m, s, (s > 0 ? m / s : 0), approx sprintf("%.1f", k / 1024), o, g,
             (g > 0 ? sprintf("%.2f", s / g) : "-") }'
  done
fi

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
if [ -n "${secs[$large,viewer]:-}" ] && [ -n "${secs[$large,ROD]:-}" ]; then
  awk -v v="${secs[$large,viewer]}" -v g="${secs[$large,ROD]}" -v k="${rss[$large,viewer]}" 'BEGIN {
    sub(/^~/, "", k)
    printf "  vornerod < generator ROD:   %6.3f s  against %.3f s  %s\n", v, g, (v < g ? "met" : "MISSED")
    printf "  vornerod peak RSS < 64 MB:  %6.1f MB  %s\n", k / 1024, (k / 1024 < 64 ? "met" : "MISSED") }'
fi
[ -n "${BENCH_KEEP:-}" ] && echo && echo "workloads and outputs kept in $scratch"
exit $failed
