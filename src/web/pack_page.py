#!/usr/bin/env python3
"""In: the page's shell (shell.html with its {{{ SCRIPT }}} mark), the script emcc wrote and its
WebAssembly module. Out: ledcalc.html, one file: the script inline, and before it the module
deflated in zlib format (zopfli when installed, which packs it some 5 % smaller than zlib's best)
as base64 in ledcalcModule, which page_module.js inflates."""
import argparse
import base64
import shutil
import subprocess
import sys
import zlib


def deflate(path):
    zopfli = shutil.which('zopfli')
    if zopfli:
        return subprocess.run([zopfli, '--zlib', '-c', path], check=True,
                              stdout=subprocess.PIPE).stdout
    print('pack_page: zopfli not installed, the module is packed by zlib (a larger page)',
          file=sys.stderr)
    with open(path, 'rb') as f:
        return zlib.compress(f.read(), 9)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--shell', required=True)
    parser.add_argument('--script', required=True)
    parser.add_argument('--module', required=True)
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    with open(args.shell, encoding='utf-8') as f:
        shell = f.read()
    with open(args.script, encoding='utf-8') as f:
        script = f.read()
    if shell.count('{{{ SCRIPT }}}') != 1:
        sys.exit('pack_page: the shell must hold {{{ SCRIPT }}} once')
    if '</script' in script.lower():
        sys.exit('pack_page: the script holds </script and cannot be inlined')
    packed = base64.b64encode(deflate(args.module)).decode('ascii')
    inline = ('<script>\nvar ledcalcModule = "' + packed + '";\n</script>\n<script>\n' + script +
              '\n</script>')
    with open(args.out, 'w', encoding='utf-8', newline='\n') as f:
        f.write(shell.replace('{{{ SCRIPT }}}', inline))


if __name__ == '__main__':
    main()
