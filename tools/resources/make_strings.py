#!/usr/bin/env python3
"""Writes localstr.plist (English) and localstr_ch_s.plist (Simplified Chinese) from strings_table.py
and every game folder's strings.py."""

import re
import sys

from common import PLIST_HEAD, PLIST_TAIL, resource_path, xml_escape
from game_resources import game_texts
from strings_table import TEXTS as SHELL_TEXTS

FORMAT_SPEC = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?[diouxXeEfgGcsp@])")


def check(rows):
    problems = []
    seen = set()
    for key, english, chinese in rows:
        if key in seen:
            problems.append("duplicate key %r" % key)
        seen.add(key)
        if not english.strip() or not chinese.strip():
            problems.append("key %r has an empty text" % key)
        if FORMAT_SPEC.findall(english) != FORMAT_SPEC.findall(chinese):
            problems.append("key %r: format specifiers differ between languages" % key)
    return problems


def write_plist(name, pairs):
    lines = [PLIST_HEAD, "<dict>\n"]
    for key, text in pairs:
        lines.append("\t<key>%s</key>\n\t<string>%s</string>\n" % (xml_escape(key), xml_escape(text)))
    lines.append("</dict>\n" + PLIST_TAIL)
    with open(resource_path(name), "w", encoding="utf-8") as out:
        out.write("".join(lines))


def main():
    texts = SHELL_TEXTS + game_texts()
    problems = check(texts)
    if problems:
        sys.exit("make_strings: " + "; ".join(problems))
    write_plist("localstr.plist", [(k, en) for k, en, _ in texts])
    write_plist("localstr_ch_s.plist", [(k, zh) for k, _, zh in texts])
    print("make_strings: %d keys in localstr.plist and localstr_ch_s.plist" % len(texts))


if __name__ == "__main__":
    main()
