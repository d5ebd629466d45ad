# Sourced by scripts/test.sh: its work in timed stages. A stage's output goes
# to a log file of its own, $stage_logs/NAME.log; when it ends, one line tells
# its name, ok or FAILED and its seconds, followed by the lines of note of its
# log when it passed, by the whole log when it failed. Stages that run at once
# print whole: a stage's report is written under a lock.

stage_logs=""
stage_started=$SECONDS

# stages_begin FOLDER: the logs go there (made empty).
stages_begin() {
  stage_logs=$1
  rm -rf "$stage_logs"
  mkdir -p "$stage_logs"
  : >"$stage_logs/summary"
  stage_started=$SECONDS
}

# seconds_text N: "N s", with minutes beside from a minute on ("212 s (3 min 32 s)").
seconds_text() {
  local s=$1
  if ((s < 60)); then echo "$s s"; else echo "$s s ($((s / 60)) min $((s % 60)) s)"; fi
}

# run_stage NAME NOTE CMD...: runs CMD (stdin closed, output to the log) and
# reports it; NOTE is an extended regular expression of the log's lines worth
# showing when it passed ("" for none). Returns CMD's status.
run_stage() {
  local name=$1 note=$2
  shift 2
  local start=$SECONDS status=0
  "$@" </dev/null >"$stage_logs/$name.log" 2>&1 || status=$?
  report_stage "$name" "$note" "$status" $((SECONDS - start))
  return "$status"
}

# report_stage NAME NOTE STATUS SECONDS: the report of a stage whose output
# is in its log already.
report_stage() {
  local name=$1 note=$2 status=$3 seconds=$4 log="$stage_logs/$1.log"
  touch "$log"
  {
    flock 9
    if ((status == 0)); then
      echo "stage $name: ok, $(seconds_text "$seconds")"
      [ -z "$note" ] || grep -E -- "$note" "$log" | sed 's/^/  /' || true
    else
      echo "stage $name: FAILED (status $status), $(seconds_text "$seconds"); its log, $log:"
      sed 's/^/  | /' "$log"
    fi
    printf '%s %s %s\n' "$name" "$seconds" "$status" >>"$stage_logs/summary"
  } 9>>"$stage_logs/.lock"
}

# skip_stage NAME WHY: a stage not run, as the summary tells it.
skip_stage() {
  {
    flock 9
    echo "stage $1: skipped ($2)"
    printf '%s 0 skipped\n' "$1" >>"$stage_logs/summary"
  } 9>>"$stage_logs/.lock"
}

# stages_summary: every stage in the order it ended, and the wall time;
# fails when a stage failed.
stages_summary() {
  local name seconds status failed=0
  echo "summary (stages beside one another overlap; wall time $(seconds_text $((SECONDS - stage_started)))):"
  while read -r name seconds status; do
    if [ "$status" = 0 ]; then
      printf '  %-22s %6s s  ok\n' "$name" "$seconds"
    elif [ "$status" = skipped ]; then
      printf '  %-22s %6s    skipped\n' "$name" "-"
      failed=1
    else
      printf '  %-22s %6s s  FAILED, see %s\n' "$name" "$seconds" "$stage_logs/$name.log"
      failed=1
    fi
  done <"$stage_logs/summary"
  return "$failed"
}
