#!/usr/bin/env python3
"""Reads and writes the game's save file (savedata.dat) for the app tests.

The format is the key-value store's: "SLKV", format version, payload length and the payload's
CRC-32 (little-endian 32-bit each), then the payload, one JSON object of typed entries
{"key": {"t": "i"|"l"|"f"|"b"|"s", "v": value}}.

  savefile.py check FILE              exit 0 when FILE verifies (header, length, CRC, JSON)
  savefile.py get FILE KEY            print the entry's value (nothing when absent)
  savefile.py set FILE KEY TYPE VALUE set an entry (TYPE i, l, f, b or s) and rewrite FILE
  savefile.py version FILE N          rewrite FILE as format version N (CRC kept valid)
  savefile.py progress FILE           one line: "world W stage S play P cleaned C money M", "none"
                                      when FILE does not exist, exit 1 when it does not verify
"""
import json
import math
import struct
import sys
import zlib

MAGIC = b"SLKV"


def read(path):
    data = open(path, "rb").read()
    if len(data) < 16 or data[:4] != MAGIC:
        raise ValueError("not a save file")
    version, length, crc = struct.unpack("<III", data[4:16])
    payload = data[16:]
    if len(payload) != length:
        raise ValueError("length %d, payload %d" % (length, len(payload)))
    if zlib.crc32(payload) != crc:
        raise ValueError("CRC mismatch")
    return version, json.loads(payload.decode("utf-8"))


def write(path, version, entries):
    payload = json.dumps(entries, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    header = MAGIC + struct.pack("<III", version, len(payload), zlib.crc32(payload))
    open(path, "wb").write(header + payload)


def main(argv):
    command, path = argv[1], argv[2]
    if command == "check":
        try:
            read(path)
        except (OSError, ValueError) as e:
            print("%s: %s" % (path, e), file=sys.stderr)
            return 1
        return 0
    if command == "progress":
        try:
            _, entries = read(path)
        except FileNotFoundError:
            print("none")
            return 0
        except (OSError, ValueError) as e:
            print("%s: %s" % (path, e), file=sys.stderr)
            return 1

        def value(key, default=0):
            entry = entries.get(key)
            return default if entry is None else entry.get("v", default)

        print("world %d stage %d play %.3f cleaned %.1f money %d" % (
            value("user.stage.world_id", 1), value("user.stage.stage_no", 1),
            value("user.playmode.total_play_seconds", 0.0), value("user.floorCleaned", 0.0),
            math.ceil(value("user.money", 0.0))))
        return 0
    version, entries = read(path)
    if command == "get":
        entry = entries.get(argv[3])
        if entry is not None:
            print(entry.get("v"))
        return 0
    if command == "set":
        key, kind, text = argv[3], argv[4], argv[5]
        value = {"i": int, "l": int, "f": float, "b": lambda t: t == "true", "s": str}[kind](text)
        entries[key] = {"t": kind, "v": value}
        write(path, version, entries)
        return 0
    if command == "version":
        write(path, int(argv[3]), entries)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
