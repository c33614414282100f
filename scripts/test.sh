#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# Optional: TINGARO_BUILD_DIR to build elsewhere; extra arguments go to cmake.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
tingaro_install_packages "${TINGARO_PACKAGES[@]}" "${TINGARO_TEST_PACKAGES[@]}"
build_dir="${TINGARO_BUILD_DIR:-$TINGARO_ROOT/build}"
tingaro_build "$build_dir" -DTINGARO_BUILD_TESTS=ON "$@"
cd "$build_dir"
ctest --output-on-failure --timeout 300 ${TINGARO_CTEST_ARGS:-}
