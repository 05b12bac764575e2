#!/usr/bin/env python3
"""The catalogue writes its punctuation one way in every language.

Usage: catalogue_typography_test.py <catalogue folder>

Apostrophes are the straight one (U+0027) everywhere, as in the large majority of texts; a curly
one (U+2019) pasted from elsewhere shows a second style on the same screen. French puts a no-break
space (U+00A0 or U+202F) before ":", ";", "?" and "!", never a plain space.
"""

import re
import sys
import unittest

from catalogue_files import read_catalogue

CATALOGUE = None


def texts_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for inner in value.values():
            yield from texts_of(inner)
    elif isinstance(value, list):
        for inner in value:
            yield from texts_of(inner)


def curly_apostrophes(catalogue):
    faults = []
    for language, entries in sorted(catalogue.items()):
        for key, value in entries.items():
            for text in texts_of(value):
                if "\u2019" in text or "\u2018" in text:
                    faults.append("%s [%s]: %r" % (key, language, text))
    return faults


FRENCH_PLAIN_SPACE = re.compile(r" [:;?!](?=\s|$|[}\"])")


def french_plain_spaces(entries):
    faults = []
    for key, value in entries.items():
        for text in texts_of(value):
            if FRENCH_PLAIN_SPACE.search(text):
                faults.append("%s [fr]: %r" % (key, text))
    return faults


class CatalogueTypographyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = read_catalogue(CATALOGUE)

    def test_apostrophes_are_straight(self):
        faults = curly_apostrophes(self.catalogue)
        self.assertEqual(faults, [], "\n" + "\n".join(faults))

    def test_french_has_no_plain_space_before_high_punctuation(self):
        faults = french_plain_spaces(self.catalogue["fr"])
        self.assertEqual(faults, [], "\n" + "\n".join(faults))

    def test_the_checks_see_a_single_character(self):
        self.assertEqual(len(curly_apostrophes({"fr": {"k": "l\u2019envoyer"}})), 1)
        self.assertEqual(curly_apostrophes({"fr": {"k": "l'envoyer"}}), [])
        self.assertEqual(len(french_plain_spaces({"k": "Total : {1}"})), 1)
        self.assertEqual(french_plain_spaces({"k": "Total\u00a0: {1}"}), [])


if __name__ == "__main__":
    CATALOGUE = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=1)
