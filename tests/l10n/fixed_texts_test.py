#!/usr/bin/env python3
"""Every text the product fixes stands in the catalogue exactly, in every language it is fixed for.

Usage: fixed_texts_test.py <generate_catalogue.py> <catalogue folder> <fixed texts folder>

The fixed texts folder holds one JSON file per area: key -> {language: text}, in catalogue syntax.
A file names only the languages whose text is fixed; add a file (or rows) for a new area. Texts are
compared piece by piece after parsing, so every character of a literal counts while the spacing of
the plural syntax itself does not.
"""

import glob
import importlib.util
import json
import os
import sys
import unittest

GENERATOR = None
CATALOGUE = None
FIXED = None


def load_generator(path):
    found = importlib.util.spec_from_file_location("generate_catalogue", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class FixedTextsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.generator = load_generator(GENERATOR)
        cls.catalogue = {}
        for path in glob.glob(os.path.join(CATALOGUE, "*.json")):
            name = os.path.splitext(os.path.basename(path))[0]
            if name != "schema":
                cls.catalogue[name] = read_json(path)
        cls.fixed = {}  # (key, language) -> (text, file)
        cls.conflicts = []
        for path in sorted(glob.glob(os.path.join(FIXED, "*.json"))):
            for key, texts in read_json(path).items():
                for language, text in texts.items():
                    earlier = cls.fixed.get((key, language))
                    if earlier and earlier[0] != text:
                        cls.conflicts.append("%s %s: %s and %s fix different texts" % (key, language, earlier[1], os.path.basename(path)))
                    cls.fixed[(key, language)] = (text, os.path.basename(path))

    def normalised(self, text):
        return self.generator.text_form(self.generator.TextParser(text).parse())

    def test_fixture_is_usable(self):
        self.assertGreater(len(self.fixed), 0, "no fixed texts found in " + FIXED)
        self.assertEqual(self.conflicts, [])
        unknown = sorted({language for _, language in self.fixed} - set(self.catalogue))
        self.assertEqual(unknown, [], "fixed texts for languages the catalogue lacks")

    def test_every_fixed_text_stands_in_the_catalogue(self):
        faults = []
        for (key, language), (expected, source) in sorted(self.fixed.items()):
            actual = self.catalogue.get(language, {}).get(key)
            if actual is None:
                faults.append("%s [%s] (%s): missing, expected %r" % (key, language, source, expected))
            elif self.normalised(actual) != self.normalised(expected):
                faults.append("%s [%s] (%s):\n    expected %r\n    found    %r" % (key, language, source, expected, actual))
        self.assertEqual(faults, [], "\n" + "\n".join(faults))

    def test_comparison_sees_a_single_character(self):
        # A typographic apostrophe, an accent or a trailing blank makes another text.
        for a, b in [("Opérations d'inventaire", "Opérations d’inventaire"), ("Règles", "Regles"), ("SKU {1}", "SKU{1}"),
                     ("{1, plural, one {1 profil} other {{1} profils}}", "{1, plural, one {1 profil} other {{1} profil}}")]:
            self.assertNotEqual(self.normalised(a), self.normalised(b))
        self.assertEqual(self.normalised("{1, plural, one {a} other {b}}"), self.normalised("{1,plural,one{a}  other{b}}"))


if __name__ == "__main__":
    GENERATOR, CATALOGUE, FIXED = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=1)
