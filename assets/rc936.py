#!/usr/bin/env python3
"""Converts a UTF-8 resource script to code page 936 for windres and wrc.

Neither resource compiler reads UTF-8, and both need the code_page pragma to take GBK strings.
Usage: rc936.py IN.rc OUT.rc
"""
import sys


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with open(src, encoding="utf-8-sig") as f:
        text = f.read()
    out = "#pragma code_page(936)\n" + text
    with open(dst, "w", encoding="gbk", newline="\n") as f:
        f.write(out)


if __name__ == "__main__":
    main()
