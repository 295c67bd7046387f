#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The manual page lists the options that `chrovant --help` lists, no more
and no fewer: manual_page_test.py PROGRAM MANUAL_PAGE."""
import re
import subprocess
import sys

program, page = sys.argv[1:]
helped = subprocess.run([program, "--help"], check=True, stdout=subprocess.PIPE, text=True).stdout
options = set(re.findall(r"^\s+(?:-\w, )?(--[\w-]+)", helped, re.MULTILINE))
with open(page, encoding="utf-8") as manual:
    # Options stand on the lines that open a .TP item, dashes escaped.
    items = re.findall(r"^\.TP\n(.*)$", manual.read(), re.MULTILINE)
listed = {option.replace("\\-", "-") for item in items for option in re.findall(r"\\-\\-[\w\\-]+", item)}
missing, extra = sorted(options - listed), sorted(listed - options)
print(f"--help lists {sorted(options)}")
if missing or extra or not options:
    print(f"FAIL: the manual page lacks {missing} and lists {extra}, which --help does not")
    print("0 passed, 1 failed")
    sys.exit(1)
print("1 passed, 0 failed")
