#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus (fuzz/corpus/) in the input layout of fuzz/fuzz_case.h:
one seed for each kind of run worth starting the search from."""
import math
import pathlib
import struct

INT_EDGES = [-2**31, 2**31 - 1, -1, -100, 100, 200, 1000, 5000, 23169, 23170, 46340, -23170,
             65536, -2**31 + 1, 32768]
NAN = float("nan")
INF = float("inf")


def integer(v):
    if -16 <= v < 224:
        return bytes([v + 16])
    if v in INT_EDGES:
        return bytes([0xF0 + INT_EDGES.index(v)])
    return b"\xff" + struct.pack("<i", v)


def real(v):
    if math.isnan(v):
        return b"\xf0"
    if v == INF:
        return b"\xf1"
    if v == -INF:
        return b"\xf2"
    c = v / 2.5 + 40
    if c == int(c) and 0 <= c < 0xF0:
        return bytes([int(c)])
    return b"\xff" + struct.pack("<d", v)


KEYS = ["CHAN", "RADI", "INTS", "SHAD", "MIDT", "HIGH", "HALO", "LIMT"]
KINDS = {"CHAN": integer, "RADI": integer, "INTS": integer, "SHAD": real, "MIDT": real,
         "HIGH": real, "HALO": lambda v: bytes([v]), "LIMT": lambda v: bytes([v])}
SELECTORS = {"pass": 0, 2: 1, 3: 2, 4: 3, 5: 4, 1: 5, 0: 6, 9: 7, -1: 8, 6: 13, 7: 14, 32767: 15}


def seed(settings=None, depth=8, planes=3, stated_planes=None, width=40, height=30,
         samples=(0, 0), padding=0, wide=0, area=None, faults=0, fault_bytes=b"",
         fail_handles=0, fail_kit=0, selectors=()):
    out = b""
    settings = settings or {}
    for key in KEYS:
        if key in settings:
            out += b"\x01" + KINDS[key](settings[key])
        else:
            out += b"\x00"
    depths = {8: 0, 16: 1, 32: 2}
    out += bytes([depths[depth]]) if depth in depths else b"\x03" + integer(depth)
    p = planes - 1
    if stated_planes is not None:
        p |= 4 | (stated_planes << 3)
    out += bytes([p]) + struct.pack("<HH", width, height) + bytes(samples)
    area_mode = 0 if area is None else 1
    out += bytes([padding, wide | area_mode << 2]) + (bytes(area) if area else b"")
    out += bytes([faults]) + fault_bytes + bytes([fail_handles, fail_kit])
    return out + bytes(SELECTORS[s] for s in selectors)


SEEDS = {
    "luminance_pass": seed(),
    "luminance_halo_tonal_strips": seed(
        {"RADI": 4, "SHAD": 30.0, "MIDT": -20.0, "HIGH": 50.0, "HALO": 1}, depth=16, width=24,
        height=203),
    "per_channel_strips": seed({"CHAN": 3, "RADI": 3, "INTS": 100, "HALO": 0}, width=20,
                               height=200),
    "per_channel_float_specials": seed({"CHAN": 3, "RADI": 2}, depth=32, samples=(2, 3)),
    "pass_through_padding": seed({"CHAN": 2}, depth=16, samples=(2, 1), padding=5),
    "grey_luminance": seed({"CHAN": 1, "RADI": 2}, planes=1, depth=16),
    "two_planes": seed({"CHAN": 1}, planes=2, depth=16),
    "four_planes": seed({"CHAN": 3}, planes=4, depth=8),
    "stated_planes_zero": seed(stated_planes=0),
    "radius_zero": seed({"RADI": 0}),
    "radius_negative": seed({"RADI": -7}),
    "radius_largest_mask": seed({"RADI": 23169, "HALO": 1}, width=6, height=5),
    "radius_mask_overflow": seed({"RADI": 23170}),
    "percentages_not_finite": seed({"SHAD": NAN, "MIDT": INF, "HIGH": -INF, "INTS": 2**31 - 1}),
    "intensity_extrapolated": seed({"CHAN": 3, "INTS": -100}, depth=32),
    "depth_unknown": seed(depth=24),
    "empty_image": seed(width=0, height=0),
    "one_pixel": seed(width=1, height=1),
    "wide_geometry_selection": seed(wide=2, area=(3, 5, 20, 30)),
    "wide_pointer_only": seed(wide=1),
    "fallback_handles": seed(faults=32, fault_bytes=bytes([1])),
    "suite_refused": seed(faults=16),
    "advance_status_withheld_output": seed(faults=64 | 2, fault_bytes=struct.pack("<h", -25)),
    "reader_close_fails": seed(faults=128, fault_bytes=bytes([2])),
    "handle_allocation_fails": seed(fail_handles=2),
    "kit_allocation_fails": seed({"HALO": 1, "SHAD": 10.0}, fail_kit=9),
    "selector_protocol": seed(selectors=[0, 1, 2, 3, 4, 4, 5, 9, -1, 3, 5]),
    "repeated_passes": seed({"CHAN": 3}, selectors=["pass", "pass", 0, "pass"]),
}

if __name__ == "__main__":
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for old in corpus.iterdir():
        old.unlink()
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)
