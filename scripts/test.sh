#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
# Sources must be formatted with the repository's .clang-format (scripts/format.sh fixes them).
scripts/format.sh --check
# Text and Label bound to data must not guess rich text (the theme's AppText is plain by default).
scripts/check_plain_text.py
scripts/check_coawait_operands.py
# No include points to a higher layer (src/layers.txt).
scripts/check_layers.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DAPP_ENVIRONMENT=local
cmake --build "$BUILD_DIR" -j"$(nproc)"
# QML lint: any warning fails (src/.qmllint.ini holds the short list kept at info level).
cmake --build "$BUILD_DIR" --target all_qmllint -- -k 0
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
