#!/usr/bin/env python3
# The front ends' sources in (src/gui, src/web: C++, the page's script and markup); every text
# outside comments that reads as words (any Cyrillic, or English prose of three words or more) out,
# as file:line and the text, failing when one is not allowed below.
# The words the user reads live in the catalogue (src/text/texts.cpp) or with the shell's messages;
# a front end names them by id or key. Run as: check_front_end_literals.py <repo>
import pathlib
import re
import sys

CYRILLIC = re.compile('[\u0400-\u04ff]')
# Three words or more of letters, as a sentence has and code seldom does: a style sheet, a
# selector, a font list or a key name has braces, colons, quotes, '=' or '+' among its words.
ENGLISH = re.compile(r"[A-Za-z][A-Za-z'’-]*[,.!?]?(?: [A-Za-z][A-Za-z'’-]*[,.!?]?){2,}")

# (file, the literal as a pattern, why it may stay). Keep it short: only what is no word the user
# reads, and what moves with another change.
ALLOWED = [
    ('src/web/page_menus.js', r'[а-яё]',
     'the letters of the Russian keyboard layout by key code, so that Alt and a letter open a '
     'menu whatever layout is on: keys, compared with the access letters, never shown'),
    ('src/gui/fonts.cpp', r'MS Sans Serif', 'a font family\'s name, asked of the system, never shown'),
]


def script_literals(text):
    """(line, literal) of every string literal of C++ or JavaScript source, comments skipped."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_at = text.find('(', i)
            delimiter = ')' + text[i + 2:open_at] + '"'
            end = text.find(delimiter, open_at)
            end = n if end < 0 else end + len(delimiter)
            yield line, text[open_at + 1:end - len(delimiter)]
            line += text.count('\n', i, end)
            i = end
        elif c in '"\'`':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            yield line, text[i + 1:j]
            line += text.count('\n', i, j)
            i = j + 1
        else:
            if c == '\n':
                line += 1
            i += 1


def markup_texts(text):
    """(line, text) of every text and attribute value of HTML, comments skipped."""
    text = re.sub(r'<!--.*?-->', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    for m in re.finditer(r'>([^<]+)<|="([^"]*)"', text):
        found = m.group(1) if m.group(1) is not None else m.group(2)
        yield text.count('\n', 0, m.start()) + 1, found


def reads_as_words(literal):
    return bool(CYRILLIC.search(literal) or ENGLISH.fullmatch(literal.strip()))


def allowed(name, literal):
    return any(name == f and re.fullmatch(p, literal.strip()) for f, p, _ in ALLOWED)


def main(root):
    root = pathlib.Path(root)
    offenders = []
    for folder in ('src/gui', 'src/web'):
        for path in sorted((root / folder).iterdir()):
            if path.suffix not in ('.cpp', '.h', '.js', '.html'):
                continue
            name = path.relative_to(root).as_posix()
            text = path.read_text(encoding='utf-8')
            found = markup_texts(text) if path.suffix == '.html' else script_literals(text)
            for line, literal in found:
                if reads_as_words(literal) and not allowed(name, literal):
                    offenders.append(f'{name}:{line}: {literal.strip()}')
    if offenders:
        print('Words the user reads outside the catalogue (src/text/texts.cpp):')
        print('\n'.join('  ' + o for o in offenders))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
