#!/usr/bin/python3
# A compiler stand-in: writes report.txt (beside this script) as the report
# of the compile copy named by its last-but-one argument, and a program
# file when the report begins with "SUCCESS". Without report.txt it writes
# nothing. Its arguments go to args.txt.
import os
import sys

here = os.path.dirname(os.path.abspath(sys.argv[0]))
with open(os.path.join(here, "args.txt"), "w", encoding="latin-1") as f:
    f.write("\n".join(sys.argv[1:]))
copy = sys.argv[-2]
folder = os.path.dirname(copy)
src = os.path.join(here, "report.txt")
if os.path.exists(src):
    data = open(src, "rb").read()
    open(os.path.join(folder, "Act_File.LST"), "wb").write(data)
    if data.startswith(b"SUCCESS"):
        open(os.path.join(folder, "Act_File.KEX"), "wb").write(b"KEX")
