#!/usr/bin/env python3
"""Writes z80dasm_reference.txt: every one-instruction byte sequence of the
documented Z80 instruction set, as z80dasm (Debian package z80dasm) lists it.

Run from tests/data: python3 make_z80dasm_reference.py
Each output line is: address (hex), the bytes (hex), z80dasm's text; tab-separated.
"""
import re
import subprocess
import tempfile

ORIGIN = 0x8000
N, NN, REL = [0x3C], [0x08, 0x5C], [0xF0]  # operand bytes used throughout


def unprefixed_operands(op):
    byte = {0x06, 0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0xC6, 0xCE, 0xD3, 0xD6, 0xDB, 0xDE,
            0xE6, 0xEE, 0xF6, 0xFE}
    word = {0x01, 0x11, 0x21, 0x31, 0x22, 0x2A, 0x32, 0x3A} | \
        {0xC2, 0xC3, 0xC4, 0xCA, 0xCC, 0xCD, 0xD2, 0xD4, 0xDA, 0xDC, 0xE2, 0xE4, 0xEA, 0xEC,
         0xF2, 0xF4, 0xFA, 0xFC}
    rel = {0x10, 0x18, 0x20, 0x28, 0x30, 0x38}
    return N if op in byte else NN if op in word else REL if op in rel else []


def sequences():
    for op in range(256):
        if op not in (0xCB, 0xDD, 0xED, 0xFD):
            yield [op] + unprefixed_operands(op)
    for op in range(256):
        if not 0x30 <= op <= 0x37:  # SLL is undocumented
            yield [0xCB, op]
    ed = [e for e in range(0x40, 0x80)
          if e not in (0x4C, 0x54, 0x5C, 0x64, 0x6C, 0x74, 0x7C,  # NEG again
                       0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D,        # RETN again
                       0x4E, 0x66, 0x6E, 0x76, 0x7E,              # IM again
                       0x63, 0x6B, 0x70, 0x71, 0x77, 0x7F)]       # undocumented or none
    ed += [e for e in range(0xA0, 0xC0) if e % 8 < 4]
    for e in ed:
        yield [0xED, e] + (NN if e % 8 == 3 and e < 0xA0 else [])
    indexed = [0x09, 0x19, 0x21, 0x22, 0x23, 0x29, 0x2A, 0x2B, 0x34, 0x35, 0x36, 0x39, 0x46, 0x4E,
               0x56, 0x5E, 0x66, 0x6E, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x7E, 0x86, 0x8E,
               0x96, 0x9E, 0xA6, 0xAE, 0xB6, 0xBE, 0xE1, 0xE3, 0xE5, 0xE9, 0xF9]
    for prefix, d in ((0xDD, 0x05), (0xFD, 0xFB)):
        for op in indexed:
            memory = op in (0x34, 0x35, 0x36) or 0x40 <= op < 0xC0
            yield [prefix, op] + ([d] if memory else []) + unprefixed_operands(op)
        for op in range(256):
            if op % 8 == 6 and op != 0x36:
                yield [prefix, 0xCB, d, op]


def main():
    seqs = list(sequences())
    with tempfile.NamedTemporaryFile(suffix=".bin") as f:
        f.write(bytes(b for s in seqs for b in s))
        f.flush()
        out = subprocess.run(["z80dasm", "-a", "-t", "-g", hex(ORIGIN), f.name], check=True,
                             capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        m = re.match(r"^\t(.*?)\t+;([0-9a-f]{4})\t((?:[0-9a-f]{2} )+)", line)
        if m:
            rows.append((m.group(2).upper(), m.group(3).strip().upper(), m.group(1)))
    assert len(rows) == len(seqs), (len(rows), len(seqs))
    for (address, data, _), s in zip(rows, seqs):
        assert data.split() == ["%02X" % b for b in s], (address, data, s)
    with open("z80dasm_reference.txt", "w") as f:
        for row in rows:
            f.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
