"""The record types, read from protoc's description of src/proto, and their wire encoding."""

import struct
from dataclasses import dataclass, field
from typing import Optional

KINDS = {2: "float", 3: "int64", 5: "int32", 8: "bool", 9: "string", 11: "record", 12: "string", 14: "enum"}
NUMBERS = ("float", "int64", "int32", "bool")
OPTIONAL, REQUIRED, REPEATED = 1, 2, 3


def as_single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


@dataclass
class Field:
    name: str
    number: int
    kind: str
    label: int
    type_name: str
    default: Optional[str]

    @property
    def repeated(self):
        return self.label == REPEATED

    def is_left_out(self, value):
        """As in the game, an optional field at its default is not written."""
        if self.label != OPTIONAL:
            return False
        if self.kind == "float":
            # Compared as numbers in single precision, so that a negative zero is left out like a zero.
            return as_single(value) == as_single(float(self.default or 0))
        if self.kind == "bool":
            return value == (self.default == "true")
        return value == (int(self.default or 0) if self.kind in NUMBERS else self.default)


@dataclass
class RecordType:
    name: str
    fields: dict = field(default_factory=dict)


def read_varint(data, position):
    value = shift = 0
    while True:
        byte = data[position]
        position += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, position


def read_fields(data):
    """Field number to its values. A description holds nothing but varints and length-delimited values."""
    fields = {}
    position = 0
    while position < len(data):
        tag, position = read_varint(data, position)
        value, position = read_varint(data, position)
        if tag & 7 == 2:
            value, position = data[position : position + value], position + value
        fields.setdefault(tag >> 3, []).append(value)
    return fields


def varint(value):
    value &= (1 << 64) - 1
    data = bytearray()
    while value >= 0x80:
        data.append(value & 0x7F | 0x80)
        value >>= 7
    data.append(value)
    return bytes(data)


class Schema:
    def __init__(self, descriptors):
        self.records = {}
        self.enums = {}
        for file in map(read_fields, read_fields(descriptors)[1]):
            self._add_types(file.get(4, []), file.get(5, []))

    def _add_types(self, records, enums):
        for enum in map(read_fields, enums):
            members = map(read_fields, enum[2])
            self.enums[enum[1][0].decode()] = {member[1][0].decode(): member[2][0] for member in members}
        for record in map(read_fields, records):
            record_type = RecordType(record[1][0].decode())
            for member in map(read_fields, record.get(2, [])):
                name = member[1][0].decode()
                type_name = member.get(6, [b""])[0].decode().rpartition(".")[2]
                kind = KINDS.get(member[5][0])
                default = member[7][0].decode() if 7 in member else None
                record_type.fields[name] = Field(name, member[3][0], kind, member[4][0], type_name, default)
            self.records[record_type.name] = record_type
            self._add_types(record.get(3, []), record.get(4, []))

    def encode(self, type_name, record):
        """A record is a dict of field name to value: a list for a repeated field, a name for an enumerator."""
        fields = self.records[type_name].fields
        # Stock readers insist on these, even at zero.
        zeros = {f.name: 0 for f in fields.values() if f.label == REQUIRED and f.kind in NUMBERS}
        pieces = []
        for name, value in sorted({**zeros, **record}.items(), key=lambda item: fields[item[0]].number):
            if fields[name].is_left_out(value):
                continue
            for item in value if fields[name].repeated else [value]:
                pieces.append(self._encode_field(fields[name], item))
        return b"".join(pieces)

    def _encode_field(self, member, value):
        tag = member.number << 3
        if member.kind == "float":
            return varint(tag | 5) + struct.pack("<f", value)
        if member.kind in ("string", "record"):
            data = value.encode() if member.kind == "string" else self.encode(member.type_name, value)
            return varint(tag | 2) + varint(len(data)) + data
        return varint(tag) + varint(self.enums[member.type_name][value] if member.kind == "enum" else int(value))
