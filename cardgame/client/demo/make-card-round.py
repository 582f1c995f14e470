#!/usr/bin/env python3
"""Writes card-round.txt: a whole word-card round for the game frame's table link, from the
seat of chair 0 (the banker). Run it again after changing the round below."""
import struct

S = lambda r: 0x10 | r  # 一..十
B = lambda r: 0x20 | r  # 壹..拾

HAND = [S(1), S(2), S(4), S(5), S(6), S(8), S(9), S(9), S(10), B(1),
        B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10), S(3)]


def hexes(data):
    return " ".join("%02X" % b for b in data)


def card_list(cards):
    cards = list(cards)
    return struct.pack("<II", 0, len(cards)) + bytes(cards + [0] * (20 - len(cards)))


def action(wall, chair, code, card, nxt, serial, param=1, hu=(0, 0)):
    return struct.pack("<BBHBBBBBI", wall, chair, code, param, card, nxt, hu[0], hu[1], serial)


lines = [
    "# A word-card round for cardhall: chair 0 (you) deals as banker, chair 2 wins.",
    "# Made by make-card-round.py. The server's moves are fixed; your answers go to the table log.",
    "genre 1", "seats 3", "me 0",
    "player 0 male 3001 0 我自己",
    "player 1 female 3002 3 小美",
    "player 2 male 3003 3 老张",
    "snapshot 0 " + hexes(bytes(12) + struct.pack("<III", 3, 0, 4)),
    "wait-ready 4000",
    "status 0 3",
    "wait 500",
    "command 100 " + hexes(struct.pack("<B4sI", 40, bytes(4), 20) + bytes(HAND) + bytes([0])),
    "# The three play: nobody is shown ready during the round.",
    "status 0 5", "status 1 5", "status 2 5",
    "wait-send 101 3000",
    "# You play (or the clock plays for you); the table shows 一 as played.",
    "wait-send 101 25000",
    "command 102 " + hexes(action(40, 0, 2, S(1), 0, 1)),
    "wait 1200",
    "command 102 " + hexes(action(40, 2, 1, 0, 2, 2)),
    "wait 800",
    "command 102 " + hexes(action(39, 2, 256, B(5), 2, 3)),
    "wait 1200",
    "command 102 " + hexes(action(39, 2, 1, 0, 1, 4)),
    "wait 800",
    "command 102 " + hexes(action(38, 1, 256, S(7), 1, 5)),
    "wait 1200",
    "command 102 " + hexes(action(38, 1, 2, S(7), 1, 6)),
    "wait 1500",
    "command 102 " + hexes(action(38, 2, 8, 0, 2, 7)),
    "wait 1200",
    "command 102 " + hexes(action(38, 2, 2, S(3), 2, 8)),
    "# 三 lies on the table: you may eat it (吃) or let it pass (取消).",
    "wait-send 101 25000",
    "command 102 " + hexes(action(38, 0, 1, 0, 0, 9)),
    "wait 800",
    "command 102 " + hexes(action(37, 0, 256, B(9), 0, 10)),
    "wait-send 101 25000",
    "command 102 " + hexes(action(37, 0, 1, 0, 2, 11)),
    "wait 800",
    "command 102 " + hexes(action(36, 2, 256, S(10), 2, 12)),
    "wait 1000",
    "command 102 " + hexes(action(36, 2, 16, S(10), 2, 13, hu=(S(10), S(10)))),
    "wait 600",
]
result = bytearray(199)
result[128] = 2
result[129] = S(10)
result[130] = S(10)
hand = [S(2), S(7), S(10), B(1), B(1), B(1), B(4), B(5), B(6), S(4), S(5), S(6), S(10)]
result[131:159] = card_list(sorted(hand))
struct.pack_into("<II", result, 159, 0x2 | 0x8, 12)
result[168] = 1
result[169] = 1
struct.pack_into("<i", result, 171, 5)
struct.pack_into("<3i", result, 175, -12, -12, 24)
struct.pack_into("<3i", result, 187, -12, -12, 48)
lines.append("command 105 " + hexes(bytes(result)))
lines.append("# The round is over: the players sit at the table until they say ready again.")
lines += ["status 0 2", "status 1 2", "status 2 2"]
lines.append("# Press 开始 within 30 seconds to say ready; then the table closes.")
lines.append("wait-ready 30000")
lines.append("wait 2000")
lines.append("close")
open("card-round.txt", "w", encoding="utf-8").write("\n".join(lines) + "\n")
