#!/usr/bin/env python3
"""Every text that reads exactly as its English text in another language is there for a reason.

Usage: texts_equal_to_english_test.py <catalogue folder> <reasons file>

The reasons file maps a reason to the keys, per language, whose text is the English one for that
reason. A text left in English by mistake shows up as a key without a reason; a translated key that
is still listed shows up as a stale reason.
"""

import sys
import unittest

from catalogue_files import read_catalogue, read_json

CATALOGUE = None
REASONS = None


def has_letters(text):
    return any(c.isalpha() for c in text)


class TextsEqualToEnglishTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = read_catalogue(CATALOGUE)
        cls.reasons = read_json(REASONS)

    def listed(self, language):
        keys = {}
        for reason, languages in self.reasons.items():
            for key in languages.get(language, []):
                self.assertNotIn(key, keys, "%s [%s] has two reasons" % (key, language))
                keys[key] = reason
        return keys

    def test_every_english_text_elsewhere_has_a_reason(self):
        english = self.catalogue["en"]
        faults = []
        for language, texts in sorted(self.catalogue.items()):
            if language == "en":
                continue
            listed = self.listed(language)
            for key, text in english.items():
                same = isinstance(text, str) and texts.get(key) == text and has_letters(text)
                if same and key not in listed:
                    faults.append("%s [%s] reads %r as in English, without a reason" % (key, language, text))
                if not same and key in listed:
                    faults.append("%s [%s] is listed (%s) but no longer reads as in English" % (key, language, listed[key]))
        self.assertEqual(faults, [], "\n" + "\n".join(faults))

    def test_the_reasons_name_known_languages(self):
        for languages in self.reasons.values():
            for language in languages:
                self.assertIn(language, self.catalogue)
                self.assertNotEqual(language, "en")


if __name__ == "__main__":
    CATALOGUE, REASONS = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=1)
