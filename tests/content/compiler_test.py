"""Tests the content compiler on small sources. The argument is protoc's description of the records."""

import json
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/content"))

from compile_content import compile_assets  # noqa: E402
from schema import Schema  # noqa: E402
from syntax import ContentError  # noqa: E402

DESCRIPTORS = Path(sys.argv.pop(1))
SCHEMA = Schema(DESCRIPTORS.read_bytes())
HUTS = """
define hut { id: "{type}_{level}"  tileWidth: 2  tileHeight: 2  HP: 1 }
buildings { use: hut  type: "hut"  level: 1 | 2  buyLevelReq: 1 | 3  HP: 5 | -7 }
legend { h: "hut" }
"""


def compile_files(sources, warnings=None):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in sources.items():
            path = Path(folder, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return compile_assets(SCHEMA, Path(folder), [] if warnings is None else warnings)[0]


def read_with_protoc(document):
    command = ["protoc", f"--descriptor_set_in={DESCRIPTORS}", "--decode=com.tolvari.bramble.proto.GameConfigTo"]
    return " ".join(subprocess.run(command, input=document, capture_output=True, check=True).stdout.decode().split())


class CompilerTest(unittest.TestCase):
    def test_a_stock_reader_sees_columns_uses_and_merged_settings(self):
        warnings = []
        files = compile_files(
            {
                "content/a.content": HUTS + "globalSettings { battleTime: 1.5 }",
                "content/b.content": "globalSettings { timeSkipMin: 2 } playerLevels {}",
                "texts/en/a.txt": "# note\nkey = one = two\\nthree\nkey = again",
            },
            warnings,
        )
        text = read_with_protoc(files["config/gameConfig.bin"])
        self.assertIn("globalSettings { timeSkipMin: 2 battleTime: 1.5 }", text)
        self.assertIn('{ id: "hut_2" type: "hut" level: 2 tileWidth: 2 tileHeight: 2 HP: -7 } buyLevelReq: 3', text)
        self.assertIn("playerLevels { level: 0 }", text)
        self.assertIn(r'lang { key: "key" text: "one = two\nthree" } }', text)
        self.assertRegex("".join(warnings), r"a\.txt:3: warning: key is already defined at .*a\.txt:2")

    def test_a_float_at_its_default_is_left_out_even_as_a_negative_zero(self):
        files = compile_files({"content/a.content": "globalSettings { troopDeployDelay: -0.0  battleTime: 180.0 }"})
        self.assertIn("globalSettings { } version", read_with_protoc(files["config/gameConfig.bin"]))
        files = compile_files({"content/a.content": "globalSettings { troopDeployDelay: -0.5 }"})
        self.assertIn("globalSettings { troopDeployDelay: -0.5 }", read_with_protoc(files["config/gameConfig.bin"]))

    def test_a_map_is_centred_and_its_tier_picks_the_levels(self):
        village = 'tier: 2\nlegend { H { building: "hut_2"  trigger: "big" } }\n---\nhhhhHH\nhhhhHH\n'
        files = compile_files({"content/a.content": HUTS, "content/villages/v.village": village})
        self.assertEqual(
            json.loads(files["config/villages/v.json"])["entities"],
            [
                {"x": 18, "y": 20, "id": "hut_1"},
                {"x": 20, "y": 20, "id": "hut_1"},
                {"x": 22, "y": 20, "id": "hut_2", "trigger": "big"},
            ],
        )

    def test_errors_name_their_line(self):
        cases = [
            ("content/x.content", "\nbuffs { idd: 1 }", "x.content:2: .*did you mean id"),
            ("content/x.content", "buffs {\nid: haste }", "x.content:2: .*in quotes"),
            ("content/x.content", 'buffs { id: "open }', "x.content:1: .*not closed"),
            ("content/x.content", 'buffs { id: "{nothing}" }', "x.content:1: .*{nothing}"),
            ("content/x.content", "troops {\nHP: 1.5 }", "x.content:2: .*takes a number"),
            ("content/x.content", "troops { HP: 1 | 2 | 3\nlevel: 1 | 2 }", "x.content:2: .*2 columns"),
            ("content/x.content", "troops { HP: 1\nHP: 2 }", "x.content:2: .*set twice"),
            ("content/x.content", "define a { use: a }\ntroops { use: a }", "x.content:1: .*uses itself"),
            ("content/villages/x.village", "---\nhh\nh.", "x.village:2:1: .*needs 2 by 2"),
            ("content/villages/x.village", "\n---\n.\n.q", "x.village:4:2: .*no legend"),
            ("texts/en/x.txt", "a = b\nc", "x.txt:2: "),
        ]
        for name, source, message in cases:
            with self.subTest(source), self.assertRaisesRegex(ContentError, message):
                compile_files({"content/a.content": HUTS, name: source})

    def test_another_language_is_built_in_beside_the_content_and_shares_its_version(self):
        def build(french, warnings=None):
            return compile_files(
                {
                    "content/a.content": 'localeInfo { localeKey: "en" } localeInfo { localeKey: "fr"  name: "Français" }',
                    "texts/en/a.txt": "hello = Hello\nbye = Goodbye",
                    "texts/fr/a.txt": french,
                },
                warnings,
            )

        warnings = []
        files = build("hello = Bonjour\nposition_1 = [position]er", warnings)
        config = read_with_protoc(files["config/gameConfig.bin"])
        version = re.search(r'^version: "(\w+)"', config).group(1)
        command = ["protoc", f"--descriptor_set_in={DESCRIPTORS}", "--decode=com.tolvari.bramble.proto.LocaleTO"]
        french = subprocess.run(command, input=files["Assets/Resources/config/fr.bin"], capture_output=True, check=True)
        self.assertEqual(
            " ".join(french.stdout.decode("unicode_escape").encode("latin-1").decode().split()),
            f'localeKey: "fr" name: "Français" version: "{version}" '
            'lang { key: "hello" text: "Bonjour" } lang { key: "position_1" text: "[position]er" }',
        )
        # English alone may leave a key out; a language that does is told so.
        self.assertEqual(len(warnings), 1)
        self.assertRegex(warnings[0], r"fr: warning: bye is not translated")
        # A device keeps a language's texts while the version stands, so mending them must move it.
        mended = read_with_protoc(build("hello = Salut\nbye = Au revoir")["config/gameConfig.bin"])
        self.assertNotIn(version, mended)

    def test_a_language_that_the_menu_does_not_offer_is_an_error(self):
        with self.assertRaisesRegex(ContentError, "texts/de: .*the language menu has no entry for de"):
            compile_files({"content/a.content": "", "texts/en/a.txt": "a = b", "texts/de/a.txt": "a = c"})


unittest.main()
