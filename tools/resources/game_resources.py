"""Finds what each game folder brings to the shipped resources.

A game folder games/<name>/ may hold
  strings.py     a list TEXTS of (key, English, Simplified Chinese) rows, merged into the dictionaries;
  make_*.py      resource makers, each with a main() that writes its files into resources/.
"""

import glob
import importlib.util
import os

from common import REPO_DIR

GAMES_DIR = os.path.join(REPO_DIR, "games")


def _load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def game_texts():
    """Every game's text rows, by folder name."""
    rows = []
    for path in sorted(glob.glob(os.path.join(GAMES_DIR, "*", "strings.py"))):
        folder = os.path.basename(os.path.dirname(path))
        rows.extend(_load(path, "strings_" + folder).TEXTS)
    return rows


def game_makers():
    """Every game's maker modules, by folder then file name; each has main()."""
    makers = []
    for path in sorted(glob.glob(os.path.join(GAMES_DIR, "*", "make_*.py"))):
        folder = os.path.basename(os.path.dirname(path))
        name = os.path.splitext(os.path.basename(path))[0]
        makers.append(_load(path, folder + "_" + name))
    return makers
