#!/usr/bin/env bash
# Builds the browser game and plays it in headless Chromium.
#   tests/web/web_check.sh SOURCE_DIR PYTHON
set -euo pipefail
cd "$1"
scripts/web.sh
exec "$2" tests/web/browser_check.py build/web
