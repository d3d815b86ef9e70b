#!/usr/bin/env python3
"""Writes <tape>.tape2pulses.txt: the pulses tape2pulses (fuse-emulator-utils)
gives for each sound block of <tape> played alone, with the block's pause set
to 0 (the two programs shape pauses differently).

usage: make_tape2pulses_reference.py VEMBLO-CLI TAPE

The blocks are found with `VEMBLO-CLI blocks TAPE`. Output format: a line
"block N" per block, then the block's pulses in the order tape2pulses printed
them, as words "LENGTH*COUNT" (COUNT pulses of LENGTH T-states, each at the
level opposite to the one before) or "LENGTH@LEVEL*COUNT" (the first of them
at LEVEL, 0 or 1), a few words a line. The block's first pulse always names
its level."""
import os
import subprocess
import sys
import tempfile

PAUSE_AT = {0x10: 0, 0x11: 13, 0x12: None, 0x13: None, 0x14: 5, 0x19: 4}  # body offsets

def main():
    cli, tape = sys.argv[1], sys.argv[2]
    data = open(tape, 'rb').read()
    table = subprocess.run([cli, 'blocks', tape], capture_output=True, text=True, check=True).stdout
    out = []
    with tempfile.TemporaryDirectory() as tmp:
        one, pulses = os.path.join(tmp, 'one.tzx'), os.path.join(tmp, 'one.pulses')
        for line in table.splitlines():
            number, _, offset, length = line.split()
            offset, length = int(offset), int(length)
            block = bytearray(data[offset:offset + length])
            if block[0] not in PAUSE_AT:
                continue
            if PAUSE_AT[block[0]] is not None:
                at = 1 + PAUSE_AT[block[0]]
                block[at:at + 2] = b'\0\0'
            open(one, 'wb').write(b'ZXTape!\x1a\x01\x14' + bytes(block))
            subprocess.run(['tape2pulses', one, pulses], check=True)
            out.append('block ' + number)
            words, level, run = [], None, None
            for text in open(pulses).read().split('\n'):
                if not text:
                    continue
                length, at = (int(x) for x in text.split(':'))
                toggles = level is not None and at != level
                if run and run[0] == length and toggles:
                    run[2] += 1
                else:
                    run = [length, None if toggles else at, 1]
                    words.append(run)
                level = at
            text = ['%d%s*%d' % (w[0], '' if w[1] is None else '@%d' % w[1], w[2]) for w in words]
            out += [' '.join(text[k:k + 12]) for k in range(0, len(text), 12)]
    open(tape + '.tape2pulses.txt', 'w').write('\n'.join(out) + '\n')

main()
