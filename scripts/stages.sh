# Runs a long job as named stages (sourced by scripts/test.sh and .ci/run). Each stage is
# announced with the time since the run began, its lines carry that time too, and it ends
# with how long it took. `finish` prints every stage's time and then one closing line that
# says passed or failed, with the counts of the ctest stages and the time of the whole run.
#   stage NAME COMMAND...          runs COMMAND as a stage; returns its exit status
#   ctest_stage NAME DIR [ARG...]  runs ctest in DIR as a stage and counts its tests
#   beside NAME COMMAND...         starts COMMAND as a stage that runs beside the next ones
#   await NAME                     waits for that stage, shows its lines; returns its status
#   finish                         prints the times and the closing line; exits 0 or 1
# STAGE_STAMPS=0 leaves the lines of a stage as they are (for a stage that stamps its own).

RUN_STARTED=$SECONDS
STAGE_STAMPS=${STAGE_STAMPS:-1}
STAGE_TIMES=()
FAILED_STAGES=()
TESTS_COUNTED=0
TESTS_PASSED=0
TESTS_FAILED=0
TESTS_SKIPPED=0

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# The time since the run began, as every line shows it: "[ 12:34]".
clock() { printf '[%3d:%02d]' $(((SECONDS - RUN_STARTED) / 60)) $(((SECONDS - RUN_STARTED) % 60)); }

stamp_lines() {
  local line
  while IFS= read -r line; do
    printf '%s %s\n' "$(clock)" "$line"
  done
}

stage() {
  local name=$1 began=$SECONDS status
  shift
  printf '\n%s ==> %s\n' "$(clock)" "$name"
  if [ "$STAGE_STAMPS" = 1 ]; then
    "$@" 2>&1 | stamp_lines
    status=${PIPESTATUS[0]}
  else
    "$@"
    status=$?
  fi
  stage_ended "$name" "$status" "$began" "$name"
}

# stage_ended NAME STATUS BEGAN TIMES_NAME: notes the stage's time and says how it ended;
# returns STATUS.
stage_ended() {
  local name=$1 status=$2 took
  took=$(minutes $((SECONDS - $3)))
  STAGE_TIMES+=("$4 $took")
  if [ "$status" -eq 0 ]; then
    printf '%s <== %s: done in %s\n' "$(clock)" "$name" "$took"
  else
    FAILED_STAGES+=("$name")
    printf '%s <== %s: FAILED (exit %d) after %s\n' "$(clock)" "$name" "$status" "$took"
  fi
  return "$status"
}

# A stage beside the others: a build whose result only a later stage needs runs while the
# Wine tests wait on windows and timers, at the lowest priority so that it takes only the time
# they leave. Its lines go to a log, shown when it is awaited.
declare -A BESIDE_PID BESIDE_LOG BESIDE_BEGAN
beside() {
  local name=$1
  shift
  BESIDE_LOG[$name]=$(mktemp)
  BESIDE_BEGAN[$name]=$SECONDS
  printf '\n%s ==> %s (beside the next stages)\n' "$(clock)" "$name"
  # A process group of its own, so that a run that stops early ends it whole. That makes it a
  # scheduling group of its own too, where the kernel groups by session: the group's own
  # priority is lowered as well, or it would get an equal share of the processors.
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 "$@"' beside "$@" \
    >"${BESIDE_LOG[$name]}" 2>&1 &
  BESIDE_PID[$name]=$!
}

await() {
  local name=$1 status pid
  pid=${BESIDE_PID[$name]}
  # Now that the run waits for it, it gets the priority of the rest (where that is allowed).
  echo 0 2>/dev/null >"/proc/$pid/autogroup"
  renice -n 0 -g "$pid" >/dev/null 2>&1
  wait "$pid"
  status=$?
  unset "BESIDE_PID[$name]"
  printf '\n%s ==> %s: its lines\n' "$(clock)" "$name"
  sed 's/^/    /' "${BESIDE_LOG[$name]}"
  rm -f "${BESIDE_LOG[$name]}"
  stage_ended "$name" "$status" "${BESIDE_BEGAN[$name]}" "$name (beside)"
}

# ctest's own progress ("12/61 Test #12: ...") shows how far a stage has come; a failing
# test's output follows its line. The counts come from ctest's JUnit report.
ctest_stage() {
  local name=$1 dir=$2 report status counts p f s
  shift 2
  report="$dir/ctest-report.xml"
  rm -f "$report"
  stage "$name" ctest --test-dir "$dir" --output-on-failure --output-junit ctest-report.xml "$@"
  status=$?
  if [ -f "$report" ]; then
    counts=$(python3 - "$report" <<'PY'
import sys
import xml.etree.ElementTree as ET
# A skip is a test that said so (SKIP_RETURN_CODE); one that could not run has failed.
tally = {"passed": 0, "failed": 0, "skipped": 0}
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    skipped = case.find("skipped")
    if skipped is not None and skipped.get("message", "").startswith("SKIP_"):
        tally["skipped"] += 1
    elif case.get("status") == "run" and case.find("failure") is None:
        tally["passed"] += 1
    else:
        tally["failed"] += 1
print(tally["passed"], tally["failed"], tally["skipped"])
PY
    )
    read -r p f s <<<"$counts"
    TESTS_COUNTED=1
    TESTS_PASSED=$((TESTS_PASSED + p))
    TESTS_FAILED=$((TESTS_FAILED + f))
    TESTS_SKIPPED=$((TESTS_SKIPPED + s))
  fi
  return "$status"
}

finish() {
  local total counts="" pid
  for pid in "${BESIDE_PID[@]}"; do
    # The process itself too: it may not yet lead a group of its own.
    { kill -- "-$pid" || kill "$pid"; } 2>/dev/null && echo "stopped a stage that ran beside"
  done
  total=$(minutes $((SECONDS - RUN_STARTED)))
  echo
  echo "Stage times (minutes:seconds):"
  local entry
  for entry in "${STAGE_TIMES[@]}"; do
    printf '  %-44s %s\n' "${entry% *}" "${entry##* }"
  done
  if [ "$TESTS_COUNTED" = 1 ]; then
    counts="$TESTS_PASSED passed, $TESTS_FAILED failed, $TESTS_SKIPPED skipped, "
  fi
  if [ ${#FAILED_STAGES[@]} -eq 0 ]; then
    echo "PASSED: ${counts}${#STAGE_TIMES[@]} stages in $total"
    exit 0
  fi
  local IFS=,
  echo "FAILED: ${counts}failed stages: ${FAILED_STAGES[*]}; $total"
  exit 1
}
