#!/bin/sh
# encode_sounds.sh OGGENC WAV_DIR OUT_DIR: every WAV clip as Ogg Vorbis, for the browser build.
set -eu
for f in "$2"/*.wav; do
    "$1" -Q -q 3 -o "$3/$(basename "$f" .wav).ogg" "$f"
done
