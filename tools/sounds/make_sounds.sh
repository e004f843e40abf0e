#!/bin/sh
# Rebuilds every sound in content/sounds/ and its README, then checks them.
# Needs python3, sox, espeak-ng and oggenc (Debian: sox, espeak-ng, vorbis-tools).
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/build.py" "$@"
python3 "$here/check_sounds.py"
