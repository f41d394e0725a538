#!/usr/bin/env bash
# Self-test of the workload generator: its output must pass the consistency checker, be the
# same for the same seed, and the checker must refuse a description and trace that no
# longer fit together.
# Usage: selftest.sh GEN_WORKLOAD CHECK_WORKLOAD SCRATCH_DIR
set -u
gen=$1 check=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir" || exit 1
failed=0 passed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

accepted() {  # name, generator options...
  local name=$1; shift
  if "$gen" --out "$dir/$name" "$@" >/dev/null && "$check" "$dir/$name" >"$dir/$name.log" 2>&1; then pass
  else fail "$name ($*) refused:"; cat "$dir/$name.log"; fi
}
accepted small --seed 1 --services 3 --tests 5 --checks 12
accepted all --seed 7 --services 6 --tests 30 --checks 25 --repeat --repeat-count 4 --second-trace --incorrect 80
accepted one --seed 2 --services 1 --tests 1 --checks 1 --repeat
accepted sized --seed 5 --target-mb 2
accepted plain --seed 4 --services 4 --tests 20 --checks 20 --no-arrays --no-stubs --repeat --second-trace
if grep -q -E '^(A|M[1-9])' "$dir/plain.rio"; then fail "--no-arrays --no-stubs wrote arrays or stubs"; else pass; fi

"$gen" --out "$dir/again" --seed 7 --services 6 --tests 30 --checks 25 --repeat --repeat-count 4 --second-trace --incorrect 80 >/dev/null
if cmp -s "$dir/all.tdc" "$dir/again.tdc" && cmp -s "$dir/all.rio" "$dir/again.rio" && cmp -s "$dir/all.ri2" "$dir/again.ri2"
then pass; else fail "same seed, different files"; fi
"$gen" --out "$dir/other" --seed 8 --services 6 --tests 30 --checks 25 >/dev/null
if cmp -s "$dir/all.rio" "$dir/other.rio"; then fail "different seeds, same trace"; else pass; fi

size=$(cat "$dir/sized.tdc" "$dir/sized.rio" | wc -c)
if [ "$size" -gt 1800000 ] && [ "$size" -lt 2200000 ]; then pass; else fail "--target-mb 2 wrote $size bytes"; fi

# Each edit breaks the workload in one way the generator would refuse or misread.
refused() {  # what, sed script, file suffix
  cp "$dir/all.tdc" "$dir/broken.tdc"; cp "$dir/all.rio" "$dir/broken.rio"; rm -f "$dir/broken.ri2"
  sed -i "$2" "$dir/broken.$3"
  if cmp -s "$dir/broken.$3" "$dir/all.$3"; then fail "edit for $1 changed nothing"; return; fi
  if "$check" "$dir/broken" >/dev/null 2>&1; then fail "checker accepted: $1"; else pass; fi
}
refused "a missing variable answer" '0,/^V[0-9]* .*RA=T/{/^V[0-9]* .*RA=T/d}' rio
refused "a description number out of sequence" '0,/^V\([0-9]*\) /s//V1\1 /' tdc
refused "an unclosed stub block" '0,/^M0 0$/{/^M0 0$/d}' rio
refused "an element rank outside its array" '0,/^X[0-9]* /s//X99999 /' rio
refused "an answer of the wrong kind" '0,/^A\([0-9]*\) OK/s//V\1 OK/' rio
refused "a value wider than its format" '0,/^\(V[0-9]*\) [0-9]* RA=T MI=\([0-9]*\) MA=/s//\1 99999999999 RA=T MI=\2 MA=/' rio

echo "selftest: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
