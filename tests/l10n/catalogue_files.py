"""Reads the translator-edited catalogue files for the catalogue tests."""

import glob
import json
import os


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_catalogue(folder):
    """Language -> {key: text} of every catalogue file in the folder (the schema left out)."""
    catalogue = {}
    for path in glob.glob(os.path.join(folder, "*.json")):
        name = os.path.splitext(os.path.basename(path))[0]
        if name != "schema":
            catalogue[name] = read_json(path)
    return catalogue
