#!/usr/bin/env python3
"""Compiles assets/content and assets/texts into the game's built-in resources. See docs/content.md."""

import argparse
import hashlib
import json
import os
import sys
from pathlib import Path

from layouts import Layouts
from records import RecordBuilder
from schema import Schema
from syntax import ContentError, parse

# Where the game looks for a language that the device has not stored.
LOCALE_FOLDER = "Assets/Resources/config"
# Folders that hold nothing but this program's output, so that what it no longer writes can go.
OWN_FOLDERS = ("config/villages", "sandbox/rivals", LOCALE_FOLDER)


def read_texts(folder, warnings):
    """`key = value` lines. The first definition of a key counts."""
    texts, places = {}, {}
    for path in sorted(folder.glob("*.txt")):
        for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, equals, text = (piece.strip() for piece in line.partition("="))
            place = f"{path}:{number}"
            if not key or not equals:
                raise ContentError(place, "expected key = text")
            if key in texts:
                warnings.append(f"{place}: warning: {key} is already defined at {places[key]}")
                continue
            texts[key], places[key] = text.replace("\\n", "\n"), place
    return [{"key": key, "text": text} for key, text in texts.items()]


def find_repeated_ids(config, warnings):
    for name, records in config.items():
        places = {}
        for record in records if isinstance(records, list) else []:
            key = record.get("entityTo", record).get("id")
            if key is not None and key in places:
                warnings.append(f"{record.place}: warning: {name} already has {key}, at {places[key]}")
            places.setdefault(key, record.place)


def other_locales(assets, config, warnings):
    """Every other language of texts/, which the language menu must offer."""
    names = {info.get("localeKey"): info.get("name", "") for info in config.get("localeInfo", [])}
    english = {entry["key"] for entry in config["defaultLocale"]["lang"]}
    locales = []
    for folder in sorted(path for path in (assets / "texts").glob("*") if path.is_dir() and path.name != "en"):
        if folder.name not in names:
            raise ContentError(str(folder), f"the language menu has no entry for {folder.name}")
        texts = read_texts(folder, warnings)
        for missing in sorted(english - {entry["key"] for entry in texts}):
            warnings.append(f"{folder}: warning: {missing} is not translated")
        locales.append({"localeKey": folder.name, "name": names[folder.name], "lang": texts})
    return locales


def as_json(document):
    return (json.dumps(document, indent=1) + "\n").encode()


def compile_assets(schema, assets, warnings):
    """Resource file name to its bytes."""
    content = assets / "content"
    builder = RecordBuilder(schema)
    entries = [e for path in sorted(content.rglob("*.content")) for e in parse(path, path.read_text(encoding="utf-8"))]
    entries = builder.take_definitions(entries)
    legend = [symbol for entry in entries if entry.name == "legend" for symbol in entry.body or []]
    config = builder.build_one("GameConfigTo", [entry for entry in entries if entry.name != "legend"], content)
    find_repeated_ids(config, warnings)

    english = {"localeKey": "en", "name": "English", "lang": read_texts(assets / "texts/en", warnings)}
    config["defaultLocale"] = english
    locales = other_locales(assets, config, warnings)
    # A device keeps the texts of its language until the version changes, so every language counts.
    digest = hashlib.sha256(schema.encode("GameConfigTo", config))
    for locale in locales:
        digest.update(schema.encode("LocaleTO", locale))
    config["version"] = english["version"] = digest.hexdigest()[:12]
    files = {"config/gameConfig.bin": schema.encode("GameConfigTo", config)}
    for locale in locales:
        locale["version"] = config["version"]
        files[f"{LOCALE_FOLDER}/{locale['localeKey']}.bin"] = schema.encode("LocaleTO", locale)

    layouts = Layouts(builder, config, legend)
    for path in sorted(content.glob("villages/*.village")):
        files[f"config/villages/{path.stem}.json"] = as_json(layouts.village(path))
    for path in sorted(content.glob("players/**/*.player")):
        name = path.relative_to(content / "players").with_suffix(".bin").as_posix()
        files[f"sandbox/{name}"] = schema.encode("PlayerStateTO", layouts.player(path))
    return files, config["version"]


def build_number(version):
    """The game reads its version as one whole number: 1.2.3 is 10203."""
    major, minor, patch = map(int, version.split("."))
    return major * 10000 + minor * 100 + patch


def environment_files(assets, output, version, content_version):
    manifest = "bundles/manifest.json"
    environment = json.loads((assets / "content/environment/envconfig.json").read_text(encoding="utf-8"))
    environment.setdefault("assetBundle", (output.resolve() / manifest).as_uri())
    return {
        "envconfig.json": as_json(environment),
        manifest: (assets / "content/environment/manifest.json").read_bytes(),
        "version.json": as_json({"version": str(build_number(version)), "gitCommit": f"content {content_version}"}),
    }


def write_changed(output, files):
    for name, data in files.items():
        path = output / name
        if path.exists() and path.read_bytes() == data:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        temporary = output / f".content-{os.getpid()}"
        temporary.write_bytes(data)
        temporary.replace(path)
    for folder in OWN_FOLDERS:
        for path in (output / folder).glob("*"):
            if path.relative_to(output).as_posix() not in files:
                path.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--schema", type=Path, required=True, help="protoc's description of src/proto")
    parser.add_argument("--version", default="0.0.0", help="the version of the application")
    parser.add_argument("--strict", action="store_true", help="fail on warnings too")
    parser.add_argument("assets", type=Path)
    parser.add_argument("output", type=Path, help="the folder of the built-in resources")
    options = parser.parse_args()

    warnings = []
    try:
        files, content_version = compile_assets(Schema(options.schema.read_bytes()), options.assets, warnings)
    except ContentError as error:
        sys.exit(str(error))
    files.update(environment_files(options.assets, options.output, options.version, content_version))
    write_changed(options.output, files)
    for warning in warnings:
        print(warning, file=sys.stderr)
    sys.exit(1 if warnings and options.strict else 0)


if __name__ == "__main__":
    main()
