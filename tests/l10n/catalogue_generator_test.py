#!/usr/bin/env python3
"""The catalogue generator refuses broken catalogues, naming the file and the key.

Usage: catalogue_generator_test.py <generate_catalogue.py> [<shipped catalogue folder>]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = None
SHIPPED = None

SCHEMA = {
    "languages": ["en", "fr"],
    "reference": "en",
    "messages": {
        "greeting": {},
        "itemCount": {"args": ["count"]},
        "namedValue": {"args": ["text"]},
    },
}
EN = {"greeting": "Hello", "itemCount": "{1, plural, one {1 item} other {{1} items}}", "namedValue": "Name: {1}"}
FR = {"greeting": "Bonjour", "itemCount": "{1, plural, one {1 article} other {{1} articles}}", "namedValue": "Nom : {1}"}


def with_changes(base, **changes):
    out = dict(base)
    for key, value in changes.items():
        if value is None:
            out.pop(key, None)
        else:
            out[key] = value
    return out


def schema_with(messages):
    schema = dict(SCHEMA)
    schema["messages"] = messages
    return schema


# name, files (file name -> JSON value or raw text), texts every error line set must hold
BROKEN = [
    ("missing text", {"fr.json": with_changes(FR, greeting=None)}, ["fr.json", 'key "greeting"', "has no text"]),
    ("missing reference text", {"en.json": with_changes(EN, namedValue=None)},
     ["en.json", 'key "namedValue"', "has no text"]),
    ("argument the key lacks", {"fr.json": with_changes(FR, namedValue="Nom : {1} {2}")},
     ["fr.json", 'key "namedValue"', "uses argument {2}"]),
    ("argument on a key without arguments", {"en.json": with_changes(EN, greeting="Hello {1}")},
     ["en.json", 'key "greeting"', "declares no arguments"]),
    ("plural without other", {"fr.json": with_changes(FR, itemCount="{1, plural, one {1 article}}")},
     ["fr.json", 'key "itemCount"', '"other"']),
    ("plural on a text", {"schema.json": schema_with({**SCHEMA["messages"], "namedValue": {"args": ["text"]}}),
                          "en.json": with_changes(EN, namedValue="{1, plural, one {a} other {b}}")},
     ["en.json", 'key "namedValue"', "not a count"]),
    ("unknown plural form", {"en.json": with_changes(EN, itemCount="{1, plural, few {x} other {y}}")},
     ["en.json", 'key "itemCount"', 'unknown plural form "few"']),
    ("unclosed brace", {"fr.json": with_changes(FR, greeting="Bonjour {")}, ["fr.json", 'key "greeting"']),
    ("keyword as key", {"schema.json": schema_with({**SCHEMA["messages"], "class": {}})},
     ["schema.json", 'key "class"', "keyword"]),
    ("key that is no C++ name", {"schema.json": schema_with({**SCHEMA["messages"], "2fa-code": {}})},
     ["schema.json", 'key "2fa-code"', "not a valid C++ name"]),
    ("key that clashes with a member", {"schema.json": schema_with({**SCHEMA["messages"], "localeName": {}})},
     ["schema.json", 'key "localeName"', "clashes"]),
    ("key twice in a file", {"fr.json": '{"greeting": "Salut", "greeting": "Bonjour", "itemCount": "{1} articles", "namedValue": "{1}"}'},
     ["fr.json", 'key "greeting"', "appears twice"]),
    ("key twice in the schema", {"schema.json": '{"languages": ["en", "fr"], "reference": "en", "messages": '
                                                '{"greeting": {}, "greeting": {}, "itemCount": {"args": ["count"]}, "namedValue": {"args": ["text"]}}}'},
     ["schema.json", 'key "greeting"', "appears twice"]),
    ("unknown argument kind", {"schema.json": schema_with({**SCHEMA["messages"], "namedValue": {"args": ["string"]}})},
     ["schema.json", 'key "namedValue"', '"args"']),
    ("text for a key the schema lacks", {"fr.json": with_changes(FR, farewell="Au revoir")},
     ["fr.json", 'key "farewell"', "not a key of the schema"]),
    ("empty text", {"fr.json": with_changes(FR, greeting="")}, ["fr.json", 'key "greeting"', "empty text"]),
]


def write_catalogue(folder, changes):
    files = {"schema.json": SCHEMA, "en.json": EN, "fr.json": FR}
    files.update(changes)
    for name, content in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(content if isinstance(content, str) else json.dumps(content, ensure_ascii=False))


def run_generator(catalogue, out=None):
    command = [sys.executable, GENERATOR, "--catalogue", catalogue]
    if out:
        command += ["--out", out]
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8")


class CatalogueGeneratorTest(unittest.TestCase):
    def test_sound_catalogue_generates_every_source(self):
        with tempfile.TemporaryDirectory() as folder:
            write_catalogue(folder, {})
            out = os.path.join(folder, "out")
            result = run_generator(folder, out)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(sorted(os.listdir(out)), ["app_localizations.cpp", "app_localizations.h",
                                                       "app_localizations_en.cpp", "app_localizations_fr.cpp"])
            with open(os.path.join(out, "app_localizations.h"), encoding="utf-8") as f:
                header = f.read()
            self.assertIn("QString greeting() const;", header)
            self.assertIn("QString itemCount(qint64 count) const;", header)
            self.assertIn("QString namedValue(const QString& text) const;", header)

    def test_broken_catalogues_are_refused_with_file_and_key(self):
        for name, changes, expected in BROKEN:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_catalogue(folder, changes)
                out = os.path.join(folder, "out")
                result = run_generator(folder, out)
                self.assertNotEqual(result.returncode, 0, "accepted: " + name)
                self.assertFalse(os.path.exists(out), "generated sources for a broken catalogue")
                lines = [l for l in result.stderr.splitlines() if l.startswith("error:")]
                self.assertTrue(any(all(e in l for e in expected) for l in lines),
                                "no error line holds %r in:\n%s" % (expected, result.stderr))

    def test_every_fault_is_reported_in_one_run(self):
        with tempfile.TemporaryDirectory() as folder:
            write_catalogue(folder, {"fr.json": with_changes(FR, greeting=None, namedValue="{3}")})
            result = run_generator(folder)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn('key "greeting"', result.stderr)
            self.assertIn('key "namedValue"', result.stderr)

    def test_shipped_catalogue_is_sound(self):
        if not SHIPPED:
            self.skipTest("no shipped catalogue given")
        result = run_generator(SHIPPED)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    GENERATOR = sys.argv[1]
    SHIPPED = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=sys.argv[:1], verbosity=2)
