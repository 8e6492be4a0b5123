#!/usr/bin/python3
# Makes one of the page's fonts from an installed Liberation face: only the Latin letters, punctuation and
# signs that Italian screens show, which is under half the download of the whole face. The outlines, hinting
# and kerning of those glyphs are kept, so the text draws as the desktop's does. The licence of these faces
# lets a changed face go out only under a name without the maker's trademark, so "Liberation" becomes
# "Velorina Page" in the file's names.
#
#   page-font.py SOURCE.ttf TARGET.ttf
import sys
from fontTools import subset
from fontTools.ttLib import TTFont

source, target = sys.argv[1], sys.argv[2]
options = subset.Options()
options.layout_features = ["*"]
options.hinting = True
options.name_IDs = ["*"]
options.name_languages = ["*"]
options.notdef_outline = True
font = TTFont(source)
subsetter = subset.Subsetter(options)
# Basic Latin, Latin-1 and Latin Extended-A, general punctuation and the euro sign.
subsetter.populate(unicodes=[*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x2000, 0x2070), 0x20AC])
subsetter.subset(font)
name = font["name"]
name.removeNames(nameID=7)  # the trademark notice belongs to the unchanged face
for record in name.names:
    if record.nameID in (1, 3, 4, 16, 18, 21):
        record.string = record.toUnicode().replace("Liberation", "Velorina Page")
    elif record.nameID in (6, 20):  # PostScript names have no spaces
        record.string = record.toUnicode().replace("Liberation", "VelorinaPage")
font.save(target)
