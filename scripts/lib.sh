# Shared by the scripts: where the repo is, how many jobs to build with.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
export CCACHE_DIR="${CCACHE_DIR:-$repo/.cache/ccache}"

build_preset() {
  local preset="$1"; shift
  cmake --preset "$preset" -S "$repo" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "$@"
}
