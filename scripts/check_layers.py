#!/usr/bin/env python3
"""Refuses includes that point the wrong way between the layers of app/ (docs/overview.md):
  - core, database, platform, l10n and design_system include no feature, shell or settings;
  - a feature's domain/ includes no widget, its data/ nothing from a presentation/ folder;
  - a feature includes another feature only through that feature's public header,
    features/<name>/<name>.h;
  - the headers of two features never include each other, directly or around a loop (no list
    excuses that).
What is still to be moved (features that include each other's insides in a cycle, providers that
data layers read from beside a feature's controllers) is listed, include by include, in
scripts/layer_exceptions.txt: an include not listed there fails, and so does a listed one that is
gone, so the list only shrinks. Prints each offending line as file:line: include (why) and exits 1
when there is one. `--write-exceptions` rewrites the list from the tree (only after removing some)."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', 'app')
EXCEPTIONS = os.path.join(HERE, 'layer_exceptions.txt')
LOWER = ('core', 'database', 'platform', 'l10n', 'design_system')
HIGHER = ('features/', 'shell/', 'settings/')
WIDGET_HEADERS = re.compile(
    r'(QtWidgets/.*|QWidget|QApplication|QLabel|QPushButton|QToolButton|QAbstractButton|QLineEdit|'
    r'QTextEdit|QPlainTextEdit|QDialog|QMessageBox|QFileDialog|QInputDialog|QFrame|QScrollArea|'
    r'QScrollBar|QStackedWidget|QTabWidget|QTabBar|QSplitter|QMainWindow|QMenu|QMenuBar|QComboBox|'
    r'QCheckBox|QRadioButton|QButtonGroup|QGroupBox|QSpinBox|QDoubleSpinBox|QSlider|QProgressBar|'
    r'QListView|QListWidget|QTableView|QTableWidget|QTreeView|QTreeWidget|QHeaderView|'
    r'QAbstractItemView|QStyledItemDelegate|QItemDelegate|QStyle|QStyleOption|QStylePainter|'
    r'QCompleter|QToolTip|QLayout|QBoxLayout|QVBoxLayout|QHBoxLayout|QGridLayout|QFormLayout|'
    r'QStackedLayout|QSizePolicy|QSpacerItem|QGraphics\w*|QCalendarWidget|QDateEdit|QTimeEdit|'
    r'QDateTimeEdit|QSystemTrayIcon|QWizard|QWizardPage|QScroller|QRubberBand)$')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CROSS = 'another feature is reached past its public header'
EXCUSABLE = (CROSS, 'a data file includes presentation')


def feature_of(path):
    parts = path.split('/')
    return parts[1] if len(parts) > 2 and parts[0] == 'features' else None


def problem(source, quoted, target):
    layer = source.split('/')[0] if '/' in source else ''
    feature = feature_of(source)
    if quoted and layer in LOWER and target.startswith(HIGHER):
        return layer + ' includes a higher layer'
    if not feature:
        return None
    inner = source.split('/')[2]
    if inner == 'domain':
        if not quoted and WIDGET_HEADERS.match(target):
            return 'a domain file includes a widget'
        if quoted and ('/presentation/' in '/' + target or target.startswith('design_system/')):
            return 'a domain file includes a widget'
    if inner == 'data' and quoted and '/presentation/' in '/' + target:
        return 'a data file includes presentation'
    other = feature_of(target) if quoted else None
    if other and other != feature and target != 'features/%s/%s.h' % (other, other):
        return '%s features/%s/%s.h' % (CROSS, other, other)
    return None


def includes():
    for directory, subdirectories, files in os.walk(ROOT):
        subdirectories.sort()
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            full = os.path.join(directory, name)
            source = os.path.relpath(full, ROOT).replace(os.sep, '/')
            with open(full, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    found = INCLUDE.match(line)
                    if found:
                        yield source, number, found.group(1) == '"', found.group(2), line.strip()


def offences(found):
    for source, number, quoted, target, line in found:
        why = problem(source, quoted, target)
        if why:
            yield source, number, target, line, why


def header_cycles(found):
    """The includes between features' headers that go around a loop: when the headers of two
    features reach each other, neither public header compiles before the other."""
    edges = {}
    for source, number, quoted, target, line in found:
        a, b = feature_of(source), feature_of(target) if quoted else None
        if source.endswith('.h') and a and b and a != b:
            edges.setdefault(a, {}).setdefault(b, (source, number, line))
    reach = {}
    for start in edges:
        seen, todo = set(), [start]
        while todo:
            for nxt in edges.get(todo.pop(), {}):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        reach[start] = seen
    for a in sorted(edges):
        for b, (source, number, line) in sorted(edges[a].items()):
            if a in reach.get(b, ()):
                yield source, number, line, 'a header of %s includes %s, whose headers lead back to %s' % (a, b, a)


def main():
    every = list(includes())
    found = list(offences(every))
    listed = set()
    if os.path.exists(EXCEPTIONS):
        with open(EXCEPTIONS, encoding='utf-8') as text:
            listed = {tuple(line.split()) for line in text if line.strip() and not line.startswith('#')}
    if '--write-exceptions' in sys.argv:
        with open(EXCEPTIONS, 'w', encoding='utf-8') as out:
            out.write('# Includes that still point the wrong way, to be moved: <file under app/> <included path>.\n')
            out.write('# scripts/check_layers.py keeps this list exact; it may only shrink.\n')
            for source, _, target, _, why in found:
                if why.startswith(EXCUSABLE):
                    out.write('%s %s\n' % (source, target))
        return 0
    failures = 0
    seen = set()
    for source, number, target, line, why in found:
        seen.add((source, target))
        if why.startswith(EXCUSABLE) and (source, target) in listed:
            continue
        print('app/%s:%d: %s (%s)' % (source, number, line, why))
        failures += 1
    for source, number, line, why in header_cycles(every):
        print('app/%s:%d: %s (%s)' % (source, number, line, why))
        failures += 1
    for source, target in sorted(listed - seen):
        print('scripts/layer_exceptions.txt: app/%s no longer includes %s: remove the line' % (source, target))
        failures += 1
    if failures:
        print('%d include(s) point the wrong way; see docs/overview.md' % failures, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
