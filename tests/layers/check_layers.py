#!/usr/bin/env python3
"""Fails when a source file reaches above its own layer.

The folders of src/ are layers, from the bottom up in the order given with
--layers: a file of one folder includes headers of its own folder and of the
folders below it, never of one above. tests/<folder> and bench/<folder> are
held to the layer of the folder they mirror. A framework file (kalto_*)
never includes a header of the edition (cbe_*): it reaches the edition
through the factories and hooks that framework headers declare.

An include that starts with a layer's folder ("document/kalto_node.h") is of
that layer. Any other is found from the including file's folder, as the
compiler looks first: "../document/doc_fixture.h" in tests/editor is of the
document layer, "../../tests/editor/fixed_width_view.h" in bench/editor of
the editor layer. One that leads out of the source tree is a fault too.

Usage: check_layers.py --layers "foundation;document;..." SOURCE_DIR
"""
import argparse
import os
import posixpath
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.cpp', '.c', '.in')
TOPS = ('src', 'tests', 'bench')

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


def layer_of(place, rank):
    """The layer a path from the root lies in, or None outside src|tests|bench/<layer>/."""
    parts = place.split('/')
    if len(parts) >= 3 and parts[0] in TOPS and parts[1] in rank:
        return parts[1]
    return None


def included_place(path, header, rank):
    """Where an include of path leads, as a path from the root; None when it leaves the tree."""
    if header.split('/')[0] in rank:
        return f'src/{header}'
    if header.startswith('/'):
        return None
    place = posixpath.normpath(posixpath.join(posixpath.dirname(path), header))
    if place == '..' or place.startswith('../'):
        return None
    return place


def include_faults(path, own, framework, number, header, rank):
    place = included_place(path, header, rank)
    if place is None:
        yield f'{path}:{number}: includes {header}, which leads out of the source tree'
        return
    layer = layer_of(place, rank)
    if layer is not None and rank[layer] > rank[own]:
        yield f'{path}:{number}: {own} includes {header} ({layer}), a layer above it'
    if framework and posixpath.basename(header).startswith('cbe_'):
        yield f'{path}:{number}: a framework file includes the edition header {header}'


def check(root, layers):
    rank = {folder: i for i, folder in enumerate(layers)}
    faults = []
    src = os.path.join(root, 'src')
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in rank:
            faults.append(f'src/{folder}: a folder without a place among the layers ({";".join(layers)})')
    for top in TOPS:
        for path in source_files(root, top):
            own = layer_of(path, rank)
            if own is None:
                continue
            framework = top == 'src' and posixpath.basename(path).startswith('kalto_')
            for number, header in includes(root, path):
                faults.extend(include_faults(path, own, framework, number, header, rank))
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
