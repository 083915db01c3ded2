"""Reads content sources: Protocol Buffers text format, plus columns (`1 | 2 | 3`) and `define` blocks."""

import re
from dataclasses import dataclass


class ContentError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: error: {message}")


class Word(str):
    """A value written without quotes: a number, true, false or the name of an enumerator."""


@dataclass
class Entry:
    """`name: a | b` has one column for each value. `name { ... }` has a body of further entries."""

    name: str
    place: str
    columns: list = None
    body: list = None


TOKEN = re.compile(r'\s+|#.*|"((?:[^"\\]|\\.)*)"|([\w.+-]+)|([{}\[\]:|,;])|(.)')
ESCAPES = {"n": "\n", "t": "\t"}


class Parser:
    def __init__(self, path, text):
        self.tokens = []
        for number, line in enumerate(text.split("\n"), 1):
            place = f"{path}:{number}"
            for match in TOKEN.finditer(line):
                quoted, word, mark, stray = match.groups()
                if stray:
                    raise ContentError(place, "the quote is not closed" if stray == '"' else f"unexpected {stray}")
                if quoted is not None:
                    self.tokens.append(("value", re.sub(r"\\(.)", lambda m: ESCAPES.get(m[1], m[1]), quoted), place))
                elif word:
                    self.tokens.append(("value", Word(word), place))
                elif mark:
                    self.tokens.append((mark, mark, place))
        self.tokens.append(("end", "the end of the file", place))
        self.tokens.reverse()

    def accept(self, kind):
        return self.tokens.pop() if self.tokens[-1][0] == kind else None

    def expect(self, kind, wanted):
        if token := self.accept(kind):
            return token
        _, found, place = self.tokens[-1]
        raise ContentError(place, f"expected {wanted}, found {found}")

    def entries(self, closer):
        entries = []
        while not self.accept(closer):
            _, name, place = self.expect("value", "a field name" if closer == "end" else "a field name or }")
            if name == "define" and closer == "end":
                name += " " + self.expect("value", "a name to define")[1]
            entries += self.field(str(name), place)
            self.accept(",") or self.accept(";")
        return entries

    def field(self, name, place):
        has_colon = self.accept(":")
        if self.accept("{"):
            return [Entry(name, place, body=self.entries("}"))]
        if not has_colon:
            raise ContentError(place, f"expected : or {{ after {name}")
        if not self.accept("["):
            return [Entry(name, place, columns=self.columns())]
        items = []
        while not self.accept("]"):
            items.append(Entry(name, place, columns=self.columns()))
            self.accept(",")
        return items

    def columns(self):
        values = [self.expect("value", "a value")[1]]
        while self.accept("|"):
            values.append(self.expect("value", "a value")[1])
        return values


def parse(path, text):
    return Parser(path, text).entries("end")
