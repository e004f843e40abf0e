#!/bin/sh
# Rebuilds every sound in content/sounds/ and its README, then checks them.
# Needs python3, sox, festival with its voice festvox-us-slt-hts, and oggenc
# (Debian: sox, festival, festvox-us-slt-hts, vorbis-tools).
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/build.py" "$@"
python3 "$here/check_sounds.py"
