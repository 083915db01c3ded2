"""Villages and player states: a header in the content syntax, a line of dashes, then a map of one letter a tile."""

import itertools
import re

from syntax import ContentError, Entry, parse

GRID_SIZE = 42
EMPTY = "."
DIVIDER = re.compile(r"^-{3,}$", re.MULTILINE)
# How full a rival's mines are when the player finds them.
MINE_FILL = 0.6


class Layouts:
    def __init__(self, builder, config, shared_legend):
        self.builder = builder
        self.config = config
        self.shared_legend = shared_legend
        self.templates = {building["entityTo"]["id"]: building for building in config.get("buildings", [])}

    def village(self, path):
        header, placements = self._read(path)
        if header:
            raise ContentError(header[0].place, f"a village has a tier and a legend, but no {header[0].name}")
        entities = [
            {"x": x, "y": y, "id": template["entityTo"]["id"], **self.builder.build_one("PlacedEntityTO", extras, path)}
            for template, x, y, extras in placements
        ]
        return {"name": path.stem, "entities": entities}

    def player(self, path):
        header, placements = self._read(path)
        state = self.builder.build_one("PlayerStateTO", header, path)
        rewards = itertools.cycle(self.config.get("obstacleRewards") or [None])
        buildings = []
        for number, (template, x, y, extras) in enumerate(placements, 1):
            building = {"refID": template["entityTo"]["id"], "id": number, "x": x, "y": y}
            building.update(self._working_order(template, rewards))
            building.update(self.builder.build_one("BuildingTO", extras, path))
            buildings.append(building)
        state["world"] = {"buildings": buildings, "nextItemId": len(buildings)}
        return state

    @staticmethod
    def _working_order(template, obstacle_rewards):
        """What a server would have filled in: traps armed, mines stocked and something under each obstacle."""
        if template.get("trapRecharges"):
            return {"trapChargesRemaining": template["trapRecharges"]}
        if template.get("resourceProductionPerSec"):
            resource = {"resourceType": template["productionResource"].capitalize()}
            stock = int(template["resourceStorage"] * MINE_FILL)
            return {"resources": [{"resource": resource, "snapshotAmount": stock}]}
        if template.get("category") == "Obstacle" and (reward := next(obstacle_rewards)):
            kind = reward["rewardResource"].capitalize()
            return {"removalReward": {"resourceType": kind, "amount": reward["rewardAmount"]}}
        return {}

    def _read(self, path):
        """The rest of the header, and (template, x, y, further fields) for each building."""
        pieces = DIVIDER.split(path.read_text(encoding="utf-8"), 1)
        if len(pieces) != 2:
            raise ContentError(f"{path}:1", "a line of dashes must stand between the header and the map")
        header, tier, legend = [], 1, {entry.name: entry for entry in self.shared_legend}
        for entry in parse(path, pieces[0]):
            if entry.name == "tier":
                tier = self._tier(entry)
            elif entry.name == "legend" and entry.body is not None:
                legend.update({symbol.name: symbol for symbol in entry.body})
            else:
                header.append(entry)
        first_line = pieces[0].count("\n") + 2
        return header, list(self._place(path, first_line, pieces[1].rstrip().split("\n")[1:], legend, tier))

    @staticmethod
    def _tier(entry):
        if not entry.columns or not entry.columns[0].isdigit():
            raise ContentError(entry.place, "tier takes a level of the command centre")
        return int(entry.columns[0])

    def _place(self, path, first_line, rows, legend, tier):
        width = max(map(len, rows), default=0)
        if max(width, len(rows)) > GRID_SIZE:
            raise ContentError(f"{path}:{first_line}", f"the map is larger than {GRID_SIZE} by {GRID_SIZE}")
        left, top = (GRID_SIZE - width) // 2, (GRID_SIZE - len(rows)) // 2
        unclaimed = {(x, y): symbol for y, row in enumerate(rows) for x, symbol in enumerate(row) if symbol != EMPTY}
        for (x, y), symbol in list(unclaimed.items()):
            if (x, y) not in unclaimed:
                continue
            place = f"{path}:{first_line + y}:{x + 1}"
            if symbol not in legend:
                raise ContentError(place, f"'{symbol}' is in no legend")
            template, extras = self._resolve(legend[symbol], tier)
            entity = template["entityTo"]
            size = entity.get("tileWidth", 1), entity.get("tileHeight", 1)
            for tile in itertools.product(range(x, x + size[0]), range(y, y + size[1])):
                if unclaimed.pop(tile, None) != symbol:
                    raise ContentError(place, f"{entity['id']} needs {size[0]} by {size[1]} tiles of '{symbol}'")
            yield template, left + x, top + y, extras

    def _resolve(self, symbol, tier):
        """`C: "castle"` or `C { building: "BLD_castle_2" ... }`. A type stands for its best level at the tier."""
        entries = symbol.body if symbol.body is not None else [Entry("building", symbol.place, symbol.columns)]
        name = next((entry.columns[0] for entry in entries if entry.name == "building" and entry.columns), "")
        extras = [entry for entry in entries if entry.name != "building"]
        if name in self.templates:
            return self.templates[name], extras
        levels = [t for t in self.templates.values() if t["entityTo"].get("type") == name and not t.get("modeIndex")]
        if not levels:
            raise ContentError(symbol.place, f'"{name}" is neither the id nor the type of a building')
        # A command centre asks for the level below its own.
        needs = (lambda t: t["entityTo"]["level"]) if name == "castle" else (lambda t: t.get("buyLevelReq", 0))
        allowed = [template for template in levels if needs(template) <= tier] or levels[:1]
        return max(allowed, key=lambda template: template["entityTo"].get("level", 0)), extras
