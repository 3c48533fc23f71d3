#!/usr/bin/env python3
"""The layering check finds every kind of include that reaches above its
layer, however the include is written, and passes those that keep to it.

Each case is one file with one include in a small tree of its own.
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_layers  # noqa: E402

LAYERS = ['foundation', 'document', 'translation', 'editor', 'app']

# (the including file, what it includes, the fault's words or None)
CASES = [
    # written from the top of src/
    ('src/editor/kalto_pane.cpp', 'document/kalto_node.h', None),
    ('src/document/kalto_node.cpp', 'editor/kalto_pane.h', 'document includes editor/kalto_pane.h (editor)'),
    ('tests/foundation/string_test.cpp', 'document/kalto_node.h', 'a layer above it'),
    # beside the file
    ('tests/editor/cursor_test.cpp', 'pane_models.h', None),
    ('tests/editor/cursor_test.cpp', 'kalto_gui_test.h', None),
    # upward through ../
    ('bench/foundation/string_bench.cpp', '../document/bench_document.h',
     'foundation includes ../document/bench_document.h (document), a layer above it'),
    ('src/translation/kalto_x.cpp', '../editor/kalto_pane.h', 'a layer above it'),
    ('bench/editor/edit_bench.cpp', '../../tests/app/frame_fixture.h', '(app), a layer above it'),
    ('tests/document/io_test.cpp', './../translation/fixture.h', 'a layer above it'),
    ('tests/document/io_test.cpp', 'sub/../../editor/x.h', 'a layer above it'),
    # sideways into the same layer of another tree, and downward
    ('bench/editor/edit_bench.cpp', '../../tests/editor/fixed_width_view.h', None),
    ('bench/app/startup_bench.cpp', '../document/bench_document.h', None),
    ('tests/editor/input_test.cpp', '../document/doc_fixture.h', None),
    ('tests/translation/dictionary_test.cpp', '../../src/foundation/kalto_text.h', None),
    # folders that are no layer
    ('tests/editor/fuzz_test.cpp', '../fuzz/fuzz_support.h', None),
    ('bench/foundation/string_bench.cpp', '../../tools/generator.h', None),
    # out of the tree
    ('bench/foundation/string_bench.cpp', '../../../outside.h', 'leads out of the source tree'),
    ('src/document/kalto_node.cpp', '/usr/include/zlib.h', 'leads out of the source tree'),
    # the edition's headers
    ('src/editor/kalto_pane.cpp', 'editor/cbe_editor.h', 'a framework file includes the edition header'),
    ('src/editor/kalto_pane.cpp', 'cbe_editor.h', 'a framework file includes the edition header'),
    ('src/editor/kalto_pane.cpp', '../editor/cbe_editor.h', 'a framework file includes the edition header'),
    ('src/editor/cbe_editor.cpp', 'editor/cbe_model.h', None),
    ('tests/editor/kalto_test.cpp', 'editor/cbe_editor.h', None),
]


def make_tree(root, files):
    for layer in LAYERS:
        os.makedirs(os.path.join(root, 'src', layer), exist_ok=True)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write(text)


class CheckLayersTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            return check_layers.check(root, LAYERS)

    def test_each_include(self):
        for path, header, fault in CASES:
            with self.subTest(path=path, header=header):
                faults = self.faults({path: f'#include <vector>\n\n#include "{header}"\n'})
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f'{path}:3: '), faults[0])
                    self.assertIn(fault, faults[0])

    def test_every_fault_of_a_file_is_reported(self):
        faults = self.faults({
            'src/document/kalto_a.cpp': '#include "document/kalto_b.h"\n'
                                        '#include "../editor/kalto_c.h"\n'
                                        '  #  include "app/kalto_d.h"\n',
        })
        self.assertEqual([fault.split(': ')[0] for fault in faults],
                         ['src/document/kalto_a.cpp:2', 'src/document/kalto_a.cpp:3'])

    def test_a_source_folder_outside_the_layers(self):
        faults = self.faults({'src/extra/kalto_a.cpp': ''})
        self.assertEqual(len(faults), 1)
        self.assertIn('src/extra: a folder without a place among the layers', faults[0])

    def test_the_command_fails_on_a_fault_only(self):
        script = os.path.join(HERE, 'check_layers.py')
        for text, code in (('#include "../document/x.h"\n', 0), ('#include "../app/x.h"\n', 1)):
            with self.subTest(text=text), tempfile.TemporaryDirectory() as root:
                make_tree(root, {'tests/editor/a_test.cpp': text})
                run = subprocess.run([sys.executable, script, '--layers', ';'.join(LAYERS), root],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout)


if __name__ == '__main__':
    unittest.main()
