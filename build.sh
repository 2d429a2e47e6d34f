#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds Brisval, then either
# starts the program ("run"), runs every test ("test", and the fuzz targets for
# a minute when clang is present) or fuzzes the sentence library and the GPX
# reader ("fuzz", FUZZ_SECONDS long, default 3600; installs clang for it).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in run|test|build|fuzz) ;; *) echo "usage: $0 run|test|build|fuzz" >&2; exit 2 ;; esac

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-webengine-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-svg-dev libqt6sql6-sqlite
  libsqlite3-dev sqlite3 libgeographiclib-dev zlib1g-dev liberfa-dev libnova-dev
  libgtest-dev libgmock-dev libbenchmark-dev geographiclib-tools
  socat xvfb xauth x11-apps poppler-utils locales qt6-translations-l10n
  qt6-charts-dev gpsd gpsd-clients gpsbabel desktop-file-utils appstream
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-websockets-dev nlohmann-json3-dev nodejs
)
# Only fuzzing needs clang; the normal build never does.
[[ "$mode" == fuzz ]] && packages+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Some Node.js builds bring npm along; Debian's own needs its package.
if [[ "$mode" == test ]] && ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm || true
fi

# The Signal K server, a test peer only: installed from the committed lock file
# (no install scripts run) into a cache outside the tree, again only when the
# lock file changed. When that fails, its test says it is skipped.
peer_cache=${BRISVAL_PEER_CACHE:-$HOME/.cache/brisval-peers}
signalk_peer() {
  local dir=$peer_cache/signalk
  if ! command -v npm >/dev/null; then echo "npm not found: the Signal K server test will be skipped"; return 0; fi
  if cmp -s tests/peers/signalk/package-lock.json "$dir/package-lock.json" &&
     [[ -x "$dir/node_modules/.bin/signalk-server" ]]; then return 0; fi
  mkdir -p "$dir"
  cp tests/peers/signalk/package.json tests/peers/signalk/package-lock.json "$dir/"
  if ! (cd "$dir" && timeout 600 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error); then
    rm -f "$dir/package-lock.json"
    echo "The Signal K server could not be installed: its test will be skipped"
  fi
}

# The fuzz targets in a build of their own (clang, sanitizers), run for $1
# seconds in all: half for the sentence library with the recorded logs as seeds,
# a quarter each for the GPX reader and for logbook files (opened, read,
# salvaged); a finding stops with the crashing input saved.
fuzz() {
  local clangxx clangc fuzzbuild=${BRISVAL_FUZZ_BUILD_DIR:-build-fuzz}
  clangxx=$(command -v clang++-14 || command -v clang++ || true)
  clangc=$(command -v clang-14 || command -v clang || true)
  if [[ -z "$clangxx" || -z "$clangc" ]]; then echo "clang not found: fuzzing skipped"; return 0; fi
  cmake -S . -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVAL_FUZZ=ON \
    -DBRISVAL_BUILD_GUI=OFF -DBRISVAL_BUILD_TESTS=OFF -DBRISVAL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_C_COMPILER="$clangc" >/dev/null
  cmake --build "$fuzzbuild" -j "$(nproc)" --target fuzz_nmea0183 fuzz_gpx fuzz_logbook
  mkdir -p "$fuzzbuild/fuzz/corpus" "$fuzzbuild/fuzz/corpus-gpx" "$fuzzbuild/fuzz/corpus-logbook" \
    "$fuzzbuild/fuzz/findings"
  "$fuzzbuild/fuzz/fuzz_nmea0183" -max_total_time="$(($1 / 2))" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$fuzzbuild/fuzz/findings/" "$fuzzbuild/fuzz/corpus" tests/data/nmea
  "$fuzzbuild/fuzz/fuzz_gpx" -max_total_time="$(($1 / 4))" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$fuzzbuild/fuzz/findings/" "$fuzzbuild/fuzz/corpus-gpx" fuzz/seeds/gpx
  "$fuzzbuild/fuzz/fuzz_logbook" -max_total_time="$(($1 - $1 / 2 - $1 / 4))" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$fuzzbuild/fuzz/findings/" "$fuzzbuild/fuzz/corpus-logbook" fuzz/seeds/logbook
}

if [[ "$mode" == fuzz ]]; then
  fuzz "${FUZZ_SECONDS:-3600}"
  exit 0
fi
# The tests run on a build of their own that keeps its assert() checks; the
# program that is started is built without them.
if [[ "$mode" == test ]]; then
  build=${BRISVAL_BUILD_DIR:-build-test}
  assertions=ON
else
  build=${BRISVAL_BUILD_DIR:-build}
  assertions=OFF
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVAL_ASSERTIONS=$assertions \
  -DBRISVAL_PEER_CACHE="$peer_cache" >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$mode" in
  test)
    signalk_peer
    (cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
    fuzz 60
    ;;
  run)
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
      echo "No display found: starting Brisval on a virtual X display (xvfb-run)."
      exec xvfb-run -a "$build/bin/brisval" "${@:2}"
    fi
    exec "$build/bin/brisval" "${@:2}"
    ;;
esac
