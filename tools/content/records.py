"""Turns parsed entries into records, checked against the schema."""

import difflib
import re

from syntax import ContentError, Word

EMBEDDED = "entityTo"
REFERENCE = re.compile(r"\{(\w+)\}")


class Record(dict):
    """Field name to value, and where it was written."""

    def __init__(self, place):
        super().__init__()
        self.place = place


def suggestion(name, names):
    close = difflib.get_close_matches(name, names, 1)
    return f"; did you mean {close[0]}?" if close else ""


class RecordBuilder:
    def __init__(self, schema):
        self.schema = schema
        self.definitions = {}

    def take_definitions(self, entries):
        """Keeps the `define` blocks for every later `use`, and returns the other entries."""
        for entry in entries:
            if entry.name.startswith("define "):
                earlier = self.definitions.setdefault(entry.name.split()[1], entry)
                if earlier is not entry:
                    raise ContentError(entry.place, f"{entry.name} is also at {earlier.place}")
        return [entry for entry in entries if not entry.name.startswith("define ")]

    def build_one(self, type_name, entries, place):
        records = self.build(type_name, entries, place, {})
        if len(records) > 1:
            raise ContentError(place, "only a record of a list can have columns")
        return records[0]

    def build(self, type_name, entries, place, outer_values):
        """One record for each column."""
        entries = self._apply_uses(entries, ())
        count = max((len(entry.columns) for entry in entries if entry.columns), default=1)
        for entry in entries:
            if entry.columns and len(entry.columns) not in (1, count):
                raise ContentError(entry.place, f"{entry.name} has {len(entry.columns)} columns, not {count}")
        return [self._build_column(type_name, entries, column, place, outer_values) for column in range(count)]

    def _apply_uses(self, entries, using):
        """A record's own fields replace those that it uses, and a later `use` replaces an earlier one's."""
        inherited = []
        for entry in entries:
            if entry.name != "use":
                continue
            name = entry.columns[0] if entry.columns else ""
            if name not in self.definitions:
                raise ContentError(entry.place, f"nothing defines {name}{suggestion(name, self.definitions)}")
            if name in using:
                raise ContentError(entry.place, f"{name} uses itself")
            inherited = self._overlay(inherited, self._apply_uses(self.definitions[name].body, using + (name,)))
        return self._overlay(inherited, [entry for entry in entries if entry.name != "use"])

    @staticmethod
    def _overlay(under, over):
        replaced = {entry.name for entry in over}
        return [entry for entry in under if entry.name not in replaced] + over

    def _build_column(self, type_name, entries, column, place, outer_values):
        def cell(entry):
            return entry.columns[column if len(entry.columns) > 1 else 0]

        values = {**outer_values, **{entry.name: cell(entry) for entry in entries if entry.columns}}
        record = Record(place)
        single_bodies = {}
        for entry in entries:
            target, field = self._find_field(type_name, record, entry)
            if (field.kind == "record") != (entry.body is not None):
                wanted = "{ ... }" if field.kind == "record" else "a value"
                raise ContentError(entry.place, f"{entry.name} takes {wanted}")
            if entry.body is None:
                self._store(target, field, self._convert(field, cell(entry), entry.place, values), entry.place)
            elif field.repeated:
                target.setdefault(field.name, []).extend(self.build(field.type_name, entry.body, entry.place, values))
            else:
                # Several files may each add to one record, as they do to the global settings.
                single_bodies.setdefault(field.name, (target, field, entry.place, []))[3].extend(entry.body)
        for target, field, first_place, body in single_bodies.values():
            merged = self.build_one(field.type_name, body, first_place)
            target.setdefault(field.name, Record(first_place)).update(merged)
        return record

    def _find_field(self, type_name, record, entry):
        """A template's common fields may stand beside its own. Where both have one, the game reads the common one."""
        own = self.schema.records[type_name].fields
        common = self.schema.records[own[EMBEDDED].type_name].fields if EMBEDDED in own else {}
        if entry.name in common:
            return record.setdefault(EMBEDDED, Record(record.place)), common[entry.name]
        if entry.name in own:
            return record, own[entry.name]
        hint = suggestion(entry.name, [*own, *common])
        raise ContentError(entry.place, f"{type_name} has no field {entry.name}{hint}")

    @staticmethod
    def _store(record, field, value, place):
        if field.repeated:
            record.setdefault(field.name, []).append(value)
        elif field.name in record:
            raise ContentError(place, f"{field.name} is set twice")
        else:
            record[field.name] = value

    def _convert(self, field, value, place, values):
        if field.kind == "string":
            if isinstance(value, Word):
                raise ContentError(place, f"{field.name} takes a text in quotes, not {value}")
            return self._fill_in(value, place, values, ())
        if field.kind in ("enum", "bool"):
            names = self.schema.enums[field.type_name] if field.kind == "enum" else ("true", "false")
            if value not in names:
                raise ContentError(place, f"{field.name} takes one of {', '.join(names)}, not {value}")
            return str(value) if field.kind == "enum" else value == "true"
        try:
            number = float(value) if field.kind == "float" else int(value)
        except ValueError:
            raise ContentError(place, f"{field.name} takes a number ({field.kind}), not {value}") from None
        if field.kind != "float" and number.bit_length() > (31 if field.kind == "int32" else 63):
            raise ContentError(place, f"{value} is too large for {field.name}")
        return number

    def _fill_in(self, text, place, values, filling):
        def value_of(match):
            name = match[1]
            if name not in values or name in filling:
                raise ContentError(place, f"there is no field to fill {match[0]} from")
            return self._fill_in(values[name], place, values, filling + (name,))

        return REFERENCE.sub(value_of, text)
