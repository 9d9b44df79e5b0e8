# Sourced by scripts/play, scripts/play-web, scripts/test and scripts/package.
# logged_run LOG WHAT COMMAND...: runs the command with its lines appended to LOG, as logged_build.
logged_run() {
  local log=$1 what=$2 name
  shift 2
  name="scripts/$(basename "$0")"
  mkdir -p "$(dirname "$log")"
  echo "$name: $what (details in $log)"
  if ! "$@" >>"$log" 2>&1; then
    grep -E "error|FAILED" "$log" | head -n 20 >&2 || true
    tail -n 30 "$log" >&2
    echo "$name: $what failed; the whole output is in $log" >&2
    exit 1
  fi
}

# configure_and_build PRESET [CONFIGURE_ARG...] [-- TARGET...]
configure_and_build() {
  local preset=$1
  shift
  local configure=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  targets=("$@")
  cmake --preset "$preset" "${configure[@]}" &&
    cmake --build --preset "$preset" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
}

# logged_build LOG WHAT PRESET [CONFIGURE_ARG...] [-- TARGET...]: configures and builds PRESET with
# the build's own lines appended to LOG. The terminal gets one line, or on failure the errors, the
# log's end and its path.
logged_build() {
  local log=$1 what=$2
  shift 2
  logged_run "$log" "building $what" configure_and_build "$@"
}
