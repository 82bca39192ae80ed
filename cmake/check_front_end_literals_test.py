#!/usr/bin/env python3
# The literal scanner of check_front_end_literals.py over small sources: which texts it finds and
# on which line, so that a word slipping past it (or a comment taken for a word) shows here.
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_front_end_literals as check  # noqa: E402


class ScriptLiterals(unittest.TestCase):
    CASES = [
        ('a string literal', 'f("Да");', [(1, 'Да')]),
        ('single and template quotes', "a = 'Нет'; b = `Файл ${x}`;", [(1, 'Нет'), (1, 'Файл ${x}')]),
        ('an escaped quote inside', r'f("а\"б");', [(1, r'а\"б')]),
        ('a raw string', 'f(R"x(Сохранить ")x");', [(1, 'Сохранить "')]),
        ('line comment', '// "Да"\nf("Нет");', [(2, 'Нет')]),
        ('block comment over lines', '/* "Да"\n\'x */ f("Нет");', [(2, 'Нет')]),
        ('a // inside a string is no comment', 'f("http://x", "Да");', [(1, 'http://x'), (1, 'Да')]),
        ('an apostrophe in a comment opens nothing', "// don't\nf('Да');", [(2, 'Да')]),
        ('lines counted through a literal', 'f(`a\nb`);\ng("Да");', [(1, 'a\nb'), (3, 'Да')]),
    ]

    def test_cases(self):
        for name, source, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(list(check.script_literals(source)), expected)


class MarkupTexts(unittest.TestCase):
    CASES = [
        ('text of an element', '<button>Да</button>', ['Да']),
        ('an attribute value', '<input title="Имя">', ['Имя']),
        ('a comment is skipped', '<!-- Да -->\n<b>x</b>', ['x']),
    ]

    def test_cases(self):
        for name, source, expected in self.CASES:
            with self.subTest(name):
                found = [t for _, t in check.markup_texts(source) if t.strip()]
                self.assertEqual(found, expected)

    def test_line_after_a_comment(self):
        self.assertEqual(list(check.markup_texts('<!--\n-->\n<b>Да</b>')), [(3, 'Да')])


class ReadsAsWords(unittest.TestCase):
    CASES = [
        ('a Russian word', 'Да', True),
        ('an English sentence', 'the list has no item of this number', True),
        ('an English sentence with its stop', 'Nothing was changed.', True),
        ('two English words', 'Liberation Sans', False),
        ('an element id', 'dividerApply', False),
        ('a class list', 'menuItems contextMenu', False),
        ('a style rule', 'QLineEdit { border: 1px solid red; }', False),
        ('a font list', '9pt Arial, "Liberation Sans", sans-serif', False),
        ('a selector list', 'button:enabled, input:enabled, select:enabled', False),
    ]

    def test_cases(self):
        for name, literal, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(check.reads_as_words(literal), expected)


class Allowed(unittest.TestCase):
    CASES = [
        ('a layout letter in the script', 'src/web/page_menus.js', 'й', True),
        ('a word in the script', 'src/web/page_menus.js', 'Да', False),
        ('a layout letter in another of the scripts', 'src/web/page_files.js', 'й', False),
        ('a layout letter elsewhere', 'src/web/menu.cpp', 'й', False),
    ]

    def test_cases(self):
        for name, file, literal, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(check.allowed(file, literal), expected)


if __name__ == '__main__':
    unittest.main()
