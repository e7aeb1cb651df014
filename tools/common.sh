# Shared by ./run, ./test, ./bench and .ci/run, which source it from the repository's root.

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Installs whatever apt-packages.txt lists and this machine lacks.
install_packages() {
  local wanted missing=() package sudo=()
  mapfile -t wanted < <(grep -vE '^(#|$)' apt-packages.txt)
  if ! command -v apt-get >/dev/null; then
    [ -f build/build.ninja ] || echo "Quarn needs your distribution's equivalents of: ${wanted[*]}" >&2
    return
  fi
  for package in "${wanted[@]}"; do
    dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}" >&2
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target "${@:-all}" >&2
}

# run_tests PRESET [CTEST-ARGUMENT...]
run_tests() {
  local preset=$1
  shift
  ctest --preset "$preset" -j "$jobs" "$@"
}

# run_test_programs PRESET [GTEST-ARGUMENT...]
# Runs each test program whole, in one process, as a maintainer or an IDE does. ctest gives every test a process
# of its own, and so cannot see a test leave the engine in a state that fails the next. Tests of a suite whose
# name begins with FreshProcess need a process of their own, and are left to ctest.
run_test_programs() {
  local preset=$1 folder=build/tests
  shift
  [ "$preset" = default ] || folder=build/$preset/tests
  find "$folder" -maxdepth 1 -name 'test-*' -type f -executable -printf '%f\0' | sort -z |
    (cd "$folder" && xargs -0 -P "$jobs" -I {} sh -c '
      log=$(mktemp)
      if "./$0" --gtest_brief=1 --gtest_filter="-FreshProcess*:*/FreshProcess*" "$@" >"$log" 2>&1; then
        rm "$log"
      else
        echo "$0 fails when run whole:" >&2
        cat "$log" >&2
        rm "$log"
        exit 1
      fi' {} "$@")
}

# Prints the C++ files of the repository.
sources() {
  find apps benchmarks engine src tests -name '*.cpp' -o -name '*.h'
}
