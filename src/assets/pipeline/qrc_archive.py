"""Reads Qt binary resource archives (.rcc, magic "qres"), versions 1 to 3.

Layout: a 20- or 24-byte header (magic, version, tree, data and names offsets, flags), then a
tree of nodes, a block of names and a block of data. A node is 14 bytes (22 from version 2,
with a modification time): name offset, flags, then either child count and first child (a
directory) or locale and data offset (a file). Compressed entries hold a 4-byte uncompressed
size and a zlib stream.
"""

import struct
import zlib

_DIRECTORY = 0x02
_ZLIB = 0x01
_ZSTD = 0x04


class QrcArchive:
    def __init__(self, path):
        with open(path, "rb") as f:
            self._blob = f.read()
        magic, self._version, self._tree, self._data, self._names = struct.unpack_from(
            ">4sIIII", self._blob, 0)
        if magic != b"qres" or not 1 <= self._version <= 3:
            raise ValueError(f"{path}: not a Qt resource archive")
        self._node_size = 14 if self._version == 1 else 22

    def _name(self, offset):
        (length,) = struct.unpack_from(">H", self._blob, self._names + offset)
        start = self._names + offset + 6  # after length and hash
        return self._blob[start:start + 2 * length].decode("utf-16-be")

    def _node(self, index):
        at = self._tree + index * self._node_size
        name_offset, flags = struct.unpack_from(">IH", self._blob, at)
        if flags & _DIRECTORY:
            count, first = struct.unpack_from(">II", self._blob, at + 6)
            return name_offset, flags, (count, first)
        (data_offset,) = struct.unpack_from(">I", self._blob, at + 10)
        return name_offset, flags, data_offset

    def _walk(self, index, prefix):
        name_offset, flags, payload = self._node(index)
        name = "" if index == 0 else self._name(name_offset)
        path = f"{prefix}/{name}" if name else prefix
        if flags & _DIRECTORY:
            count, first = payload
            for child in range(first, first + count):
                yield from self._walk(child, path)
        else:
            yield path.lstrip("/"), flags, payload

    def entries(self):
        """Maps every file's path (without a leading slash) to its flags and data offset."""
        return {path: (flags, offset) for path, flags, offset in self._walk(0, "")}

    def read(self, path):
        flags, offset = self.entries()[path]
        (size,) = struct.unpack_from(">I", self._blob, self._data + offset)
        raw = self._blob[self._data + offset + 4:self._data + offset + 4 + size]
        if flags & _ZSTD:
            raise ValueError(f"{path}: zstd-compressed entries are not supported")
        if flags & _ZLIB:
            return zlib.decompress(raw[4:])
        return raw

    def names(self):
        return sorted(self.entries())


if __name__ == "__main__":
    import sys
    for name in QrcArchive(sys.argv[1]).names():
        print(name)
