#!/usr/bin/env python3
"""Fails when a source file reaches above its own layer.

The folders of src/ are layers, from the bottom up in the order given with
--layers: a file of one folder includes headers of its own folder and of the
folders below it, never of one above. tests/<folder> and bench/<folder> are
held to the layer of the folder they mirror. A framework file (kalto_*)
never includes a header of the edition (cbe_*): it reaches the edition
through the factories and hooks that framework headers declare.

Usage: check_layers.py --layers "foundation;document;..." SOURCE_DIR
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.cpp', '.c', '.in')

def source_files(root, top):
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, '/')


def includes(root, path):
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check(root, layers):
    rank = {folder: i for i, folder in enumerate(layers)}
    faults = []
    src = os.path.join(root, 'src')
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in rank:
            faults.append(f'src/{folder}: a folder without a place among the layers ({";".join(layers)})')
    for top in ('src', 'tests', 'bench'):
        for path in source_files(root, top):
            parts = path.split('/')
            if len(parts) < 3 or parts[1] not in rank:
                continue
            own = parts[1]
            framework = top == 'src' and parts[-1].startswith('kalto_')
            for number, header in includes(root, path):
                target = header.split('/')
                if len(target) == 2 and target[0] in rank and rank[target[0]] > rank[own]:
                    faults.append(f'{path}:{number}: {own} includes {header}, a layer above it')
                if framework and target[-1].startswith('cbe_'):
                    faults.append(f'{path}:{number}: a framework file includes the edition header {header}')
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--layers', required=True, help='the folders of src/, bottom first, separated by ";"')
    parser.add_argument('root')
    args = parser.parse_args()
    layers = [folder for folder in args.layers.split(';') if folder]
    faults = check(args.root, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) against the layers')
        return 1
    print('every include keeps to its layer')
    return 0


if __name__ == '__main__':
    sys.exit(main())
