#!/usr/bin/env bash
# Remakes the BDF files of this folder from Debian's xfonts-base (the X.Org
# font-misc-misc fixed faces, public domain): one face per pixel height, the
# printable ASCII characters 32 to 126 only. Needs the packages xfonts-base
# and pcf2bdf; run it here.
set -euo pipefail
fonts=/usr/share/fonts/X11/misc
for face in 4x6 5x7 5x8 6x9 6x10 6x12 7x13 7x14 9x15 9x18 10x20; do
  zcat "$fonts/$face.pcf.gz" | pcf2bdf | awk '
    /^CHARS / { header = 0; next }
    header { print; next }
    /^STARTCHAR/ { glyph = $0; keep = 0; next }
    glyph != "" && /^ENCODING/ { keep = ($2 >= 32 && $2 <= 126); body = glyph "\n" $0; next }
    glyph != "" { body = body "\n" $0 }
    /^ENDCHAR/ { if (keep) { kept[++n] = body } glyph = ""; next }
    END {
      print "CHARS " n
      for (i = 1; i <= n; ++i) print kept[i]
      print "ENDFONT"
    }
    BEGIN { header = 1 }' > "$face.bdf"
done
