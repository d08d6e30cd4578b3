#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Set-up and everyday commands of eleves.
#   ./do run     build, then start the window
#   ./do test    build, then run every test (also under the sanitizers, and the
#                Windows programs, cross-built, under Wine)
#   ./do bench   build, then run the benchmarks
#   ./do fuzz [SECONDS]  build the fuzz targets, then run each for SECONDS (600)
#   ./do package build the Debian package (eleves_VERSION_ARCH.deb), the Windows
#                installer (eleves-VERSION-x64.msi) and zip
#                (eleves-VERSION-win64.zip) into dist/, with their SHA256SUMS;
#                the same source always gives the same bits
# Missing Debian packages are installed first (as root), or named (otherwise).
set -euo pipefail
cd "$(dirname "$0")"

readonly build_packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev qt6-base-dev libx11-dev
    xvfb xauth openbox x11-utils fonts-dejavu-core file dpkg-dev desktop-file-utils appstream lintian
    qt6-translations-l10n libqscintilla2-qt6-dev locales man-db at-spi2-core dbus-daemon dbus-bin
    python3-pyatspi orca qt6-gtk-platformtheme reuse diffoscope pandoc)
readonly fuzz_packages=(clang libclang-rt-14-dev)
readonly windows_packages=(g++-mingw-w64-x86-64-posix wine64 fonts-wine googletest python3 wixl msitools python3-gi gir1.2-libmsi-1.0 mount)
readonly fuzz_targets=(conversion file_conversion line_breaks field_split)
# What ./do test checks of the whole tree and its packages, beside the tests.
readonly tree_checks=(licences reproducible)
readonly jobs=$(nproc 2>/dev/null || echo 2)
# The Windows programs, cross-built; their tests compare with the Linux tool.
readonly windows_options=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
    -DELEVES_LINUX_TOOL="$PWD/build/bin/eleves-convert")

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "eleves needs these Debian packages; as root, run this, then run ./do again:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# The same source gives the same packages, bit for bit: every time in them is
# the last commit's (the changelog's, in a source tree without git), and
# neither the builder's umask nor its time zone gets in.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2> /dev/null) ||
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog.in)" +%s)
fi
export SOURCE_DATE_EPOCH TZ=UTC
umask 022

# configure_and_build DIR [CMAKE OPTION...] [-- BUILD OPTION...]
configure_and_build() {
    local dir=$1 options=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    cmake -S . -B "$dir" -G Ninja "${options[@]}"
    cmake --build "$dir" --parallel "$jobs" "$@"
}

# run_tests DIR: every test of a build; the summary is kept in DIR/ctest.log.
run_tests() {
    local dir=$1
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" | tee "$dir/ctest.log"
    return "${PIPESTATUS[0]}"
}

# Every file of the source says its licence and copyright, or the REUSE file
# says them for it.
check_licences() {
    reuse lint --quiet || { reuse lint | tail -n 20 >&2; return 1; }
    echo "licences: every file says its licence"
}

# The closing line of a whole test run, once everything has passed: the fuzz
# targets and the checks of the whole tree count as passed tests, the cases
# that could not run here as skipped.
report_passed() {
    local cases skipped
    local logs=(build/ctest.log build-sanitize/ctest.log build-windows/ctest.log)
    cases=$(grep -ho 'tests failed out of [0-9]*' "${logs[@]}" | awk '{ n += $5 } END { print n }')
    skipped=$(cat "${logs[@]}" | grep -c '(Skipped)$' || true)
    echo "tests: $((cases - skipped + ${#fuzz_targets[@]} + ${#tree_checks[@]})) passed, 0 failed, $skipped skipped"
}

# The three packages, from builds of their own without the tests, in dist/
# with their SHA256SUMS.
make_packages() {
    configure_and_build build-dist -DCMAKE_BUILD_TYPE=Release -DELEVES_TESTS=OFF
    (cd build-dist && cpack -G DEB > /dev/null)
    configure_and_build build-dist-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DELEVES_TESTS=OFF -- --target windows_packages
    rm -rf dist
    mkdir dist
    cp build-dist/eleves_*.deb build-dist-windows/eleves-*-x64.msi build-dist-windows/eleves-*-win64.zip dist/
    (cd dist && sha256sum -- * > SHA256SUMS)
}

# The packages of the test builds (the package test has made the .deb), built
# again elsewhere, are the same bits.
check_reproducible() {
    packaging/check_reproducible.sh build/eleves_*.deb build-windows/eleves-*-x64.msi build-windows/eleves-*-win64.zip
}

# Says that there is no display to show the window on, before anything is built.
require_display() {
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "eleves is a desktop program and there is no display here." >&2
        echo "Start it from a desktop session (build/bin/eleves), or on a virtual one: xvfb-run build/bin/eleves" >&2
        echo "The command-line tool needs none: build/bin/eleves-convert examples/export-ent.csv" >&2
        exit 1
    fi
}

# run_fuzzers SECONDS: each target from its seeds, under ASan and UBSan; a finding
# fails the run and leaves its input in build-fuzz/artifacts/.
run_fuzzers() {
    local seconds=$1 target
    configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DELEVES_SANITIZE=ON -DELEVES_FUZZ=ON -DELEVES_TESTS=OFF -DELEVES_UI=OFF
    mkdir -p build-fuzz/artifacts
    for target in "${fuzz_targets[@]}"; do
        mkdir -p "build-fuzz/corpus/$target"
        echo "fuzzing $target for $seconds s"
        "build-fuzz/bin/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix=build-fuzz/artifacts/ "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" 2>&1 |
            grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec)|ERROR|differs|SUMMARY'
        [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz target $target found a fault" >&2; return 1; }
    done
}

case "${1:-}" in
run)
    require_display
    ensure_packages "${build_packages[@]}"
    # The programs alone: the tests are ./do test's.
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -- --target eleves eleves-convert
    exec build/bin/eleves
    ;;
test)
    ensure_packages "${build_packages[@]}" "${fuzz_packages[@]}" "${windows_packages[@]}"
    check_licences
    configure_and_build build -DCMAKE_BUILD_TYPE=Release
    run_tests build
    configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DELEVES_SANITIZE=ON
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" run_tests build-sanitize
    # The Windows programs, cross-built, tried under Wine.
    configure_and_build build-windows "${windows_options[@]}"
    run_tests build-windows
    check_reproducible
    run_fuzzers 8
    report_passed
    ;;
package)
    ensure_packages "${build_packages[@]}" "${windows_packages[@]}"
    make_packages
    ls dist/*
    ;;
fuzz)
    ensure_packages "${build_packages[@]}" "${fuzz_packages[@]}"
    run_fuzzers "${2:-600}"
    ;;
bench)
    ensure_packages "${build_packages[@]}" "${windows_packages[@]}" libbenchmark-dev python3 mawk gawk time
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DELEVES_BENCH=ON
    configure_and_build build-windows "${windows_options[@]}" -DELEVES_BENCH=ON -- \
        --target windows_window_bench eleves-convert
    bench/run.sh build
    ;;
*)
    echo "usage: ./do run | test | bench | fuzz [SECONDS] | package" >&2
    exit 2
    ;;
esac
