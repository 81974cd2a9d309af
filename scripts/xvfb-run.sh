#!/usr/bin/env bash
# Runs a command with a virtual X display (for the window on machines without a screen):
#   scripts/xvfb-run.sh build/app/missile-base --scene EngineDemo --frames 300
#   scripts/xvfb-run.sh ctest --test-dir build
# -a picks a free display number, so parallel runs do not collide.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
