#!/usr/bin/env python3
"""Writes the hand-made PZX fixtures (pzx_*.pzx) and, beside each, the pulses
tape2pulses (fuse-emulator-utils) gives for it as <file>.tape2pulses.txt.
Given vemblo-cli and tapes, also writes <tape>.pzx.tape2pulses.txt: the
pulses tape2pulses gives for the PZX file vemblo-cli writes of the tape (a
.csw file is first made a tape of one CSW recording block).

usage: make_pzx_fixtures.py [VEMBLO-CLI TAPE...]   (in tests/data)

Pulses are written as runs, one a line: "LENGTH LEVEL COUNT" is COUNT pulses
of LENGTH T-states, the first at LEVEL (0 or 1), each of the others at the
level opposite to the one before.

Each fixture is small and aims at one part of the format: every block kind,
durations past 15 and 16 bits, repeat counts, symbol shapes that are not two
equal pulses, both levels, tails of 0. Pulses of no length inside a PULS
block are left out: tape2pulses of libspectrum 1.5.0 gives the wrong level
after them (at the start of a block it is right)."""
import os
import struct
import subprocess
import sys
import tempfile


def block(tag, body):
    return tag + struct.pack('<I', len(body)) + body


def header(*strings, minor=0):
    return block(b'PZXT', bytes([1, minor]) + b'\0'.join(strings))


def puls(*entries):
    """entries: (count, duration) pairs."""
    body = b''
    for count, duration in entries:
        if count > 1 or duration > 0x7FFF:
            body += struct.pack('<H', 0x8000 | count)
        if duration > 0x7FFF:
            body += struct.pack('<HH', 0x8000 | (duration >> 16), duration & 0xFFFF)
        else:
            body += struct.pack('<H', duration)
    return block(b'PULS', body)


def data(bits, level, tail, s0, s1, payload):
    body = struct.pack('<IHBB', bits | (level << 31), tail, len(s0), len(s1))
    body += b''.join(struct.pack('<H', p) for p in s0 + s1)
    return block(b'DATA', body + payload)


def paus(tstates, level=0):
    return block(b'PAUS', struct.pack('<I', tstates | (level << 31)))


def brws(text):
    return block(b'BRWS', text)


def stop(flags):
    return block(b'STOP', struct.pack('<H', flags))


def with_checksum(payload):
    checksum = 0
    for byte in payload:
        checksum ^= byte
    return payload + bytes([checksum])


# A Spectrum header of a CODE file named "pzxtest".
HEADER_BYTES = with_checksum(bytes([0, 3]) + b'pzxtest   ' + bytes([4, 0, 0, 0x80, 0, 0x80]))


FIXTURES = {
    # The ROM's shape: a header with pilot, sync, data, tail and pause (a
    # Standard speed block), a turbo block whose tail is no pause edge, a
    # Pure data block, texts and stops.
    'pzx_every_block.pzx': [
        header(b'Test tape', b'Author', b'Someone', b'Year', b'2026', b'Remark', b'odd key'),
        puls((8063, 2168), (1, 667), (1, 735)),
        data(8 * len(HEADER_BYTES), 1, 3500, [855, 855], [1710, 1710], HEADER_BYTES),
        paus(3500 * 99),
        brws(b'Turbo part'),
        puls((1, 5000), (1500, 2000), (1, 600), (1, 700)),
        data(13, 1, 945, [500, 500], [1000, 1000], bytes([0xA5, 0x38])),
        paus(3500 * 10, 1),
        data(12, 1, 0, [300, 300], [600, 600], bytes([0x3C, 0x50])),
        paus(3500 * 3),
        stop(1),
        puls((1, 4000)),
        stop(0),
    ],
    # Durations that need 16 and 32 bits, repeat counts up to the most a
    # PULS entry holds, a block that starts high.
    'pzx_long_pulses.pzx': [
        header(b''),
        puls((1, 32767), (1, 32768), (2, 65535), (1, 65536), (3, 100000), (1, 1000000)),
        puls((1, 0), (0x7FFF, 10), (1, 70000)),
        puls((5, 0), (2, 300), (1, 200)),
    ],
    # Symbols that are not two equal pulses: three pulses, one pulse, pulses
    # of no length at the start and inside, an empty symbol, and a direct
    # recording's "one level per bit", at both levels and with tails of 0.
    'pzx_odd_symbols.pzx': [
        header(b'Odd symbols'),
        data(16, 1, 0, [530, 520, 4689], [530, 520, 530, 520, 530, 4689], bytes([0x5A, 0xC3])),
        data(11, 0, 0, [800], [1600], bytes([0xF0, 0x0F])),
        data(9, 1, 0, [100, 0, 200], [0, 300], bytes([0x9B, 0x80])),
        data(8, 0, 0, [0, 0], [700, 700], bytes([0x81])),
        data(10, 0, 0, [855, 0], [0, 855], bytes([0x96, 0x40])),
        paus(7000),
        data(16, 1, 1750, [855, 855], [1710, 1710], bytes([0x12, 0x34])),
        paus(1750),
    ],
    # A symbol whose first pulse keeps the level, first in its block: after
    # a tail at the level that pulse is at (which a toggle would leave),
    # and then a PULS block starting at the level the data ends at.
    'pzx_kept_level.pzx': [
        header(b'Kept level'),
        data(2, 0, 1000, [800], [1600], bytes([0xC0])),
        data(3, 0, 0, [100, 0, 200], [0, 300], bytes([0xA0])),
        puls((1, 500), (1, 600)),
    ],
    # Pauses: low and high, whole milliseconds or not, longer than a Pause
    # block holds, after a high and after a low level, a pause edge at the
    # end of a PULS block, and a pause of no length.
    'pzx_pauses.pzx': [
        header(b'Pauses'),
        puls((1, 1000)),
        paus(7000),
        paus(3500 * 70000),
        puls((2, 1000)),
        paus(3500 * 4),
        paus(5000),
        paus(2500, 1),
        paus(0, 1),
        puls((3, 1000), (1, 3500)),
        paus(3500 * 5),
        puls((3, 1000), (1, 1750)),
        paus(1750),
    ],
}


def write_pulses(tape, reference):
    with tempfile.TemporaryDirectory() as tmp:
        listing = os.path.join(tmp, 'pulses.txt')
        subprocess.run(['tape2pulses', tape, listing], check=True)
        runs = []
        for line in open(listing):
            length, level = (int(x) for x in line.split(':'))
            last = runs[-1] if runs else None
            if last and last[0] == length and (last[1] + last[2]) % 2 == level:
                last[2] += 1
            else:
                runs.append([length, level, 1])
    with open(reference, 'w') as out:
        out.writelines('%d %d %d\n' % tuple(run) for run in runs)


def main():
    for name, blocks in FIXTURES.items():
        with open(name, 'wb') as out:
            out.write(b''.join(blocks))
        write_pulses(name, name + '.tape2pulses.txt')
    if len(sys.argv) > 1:
        cli = sys.argv[1]
        for tape in sys.argv[2:]:
            with tempfile.TemporaryDirectory() as tmp:
                source, pzx = tape, os.path.join(tmp, 'tape.pzx')
                if tape.lower().endswith('.csw'):
                    source = os.path.join(tmp, 'tape.tzx')
                    subprocess.run([cli, 'csw', tape, source], check=True)
                subprocess.run([cli, 'convert', source, pzx], check=True)
                write_pulses(pzx, tape + '.pzx.tape2pulses.txt')


main()
