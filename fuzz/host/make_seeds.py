#!/usr/bin/env python3
"""Writes the host-layer fuzz target's seed corpus (fuzz/host/corpus/): a few inputs for each
routine, in the layout of the checks in fuzz/host/ (first byte: the routine, host_layer_fuzzer.cpp;
then its operands as the check takes them, host_input.h and fuzz_handles.h)."""
import pathlib
import struct

ROUTINES = ["clear", "append_char", "append_range", "append", "prepend", "to_cstring",
            "from_cstring", "report", "append_bounded", "append_text", "cstring_length",
            "find_text", "pstring_find", "markers", "byte_values", "format_integer",
            "format_decimal", "parse_integer", "parse_decimal", "split", "int_power",
            "handle_to_cstring", "handle_to_pstring", "text_to_handle", "read_triple",
            "handle_append", "resource_to_handle", "host_version"]


def pstr(text):
    text = text.encode("latin-1") if isinstance(text, str) else text
    return bytes([len(text)]) + text


def cstr(text):
    text = text.encode("latin-1") if isinstance(text, str) else text
    return bytes([len(text)]) + text


def block(content):
    return struct.pack("<H", len(content)) + content


def u16(v):
    return struct.pack("<H", v)


def handles(kind=0, new_refused=0, lock_refused=0, resize=0, short_by=0):
    return bytes([new_refused, lock_refused, resize, short_by, kind])


def handle(content, report=0, by=0):
    """A handle holding content; report 4 reports `by` bytes fewer, 5 zero, 6 negative."""
    return bytes([report]) + u16(len(content)) + bytes([by]) + content


def pad4(data):
    return data + b"\x00" * (-len(data) % 4)


def node(key, value=b"", text=False, children=(), wide=True, value_length=None):
    """A version-resource node: length, value length, (type,) key, value and children, each
    aligned to 4 bytes. Texts are given as str and stored UTF-16 (wide) or narrow."""
    if text:
        value = (value + "\0").encode("utf-16-le" if wide else "latin-1")
    if value_length is None:
        value_length = len(value) // 2 if text and wide else len(value)
    name = (key + "\0").encode("utf-16-le" if wide else "latin-1")
    head_size = 6 if wide else 4
    body = pad4(b"\x00" * head_size + name) + value
    for child in children:
        body = pad4(body) + child
    head = struct.pack("<HHH", len(body), value_length, 1 if text else 0)
    return head[:head_size] + body[head_size:]


def fixed_info(flags=0, file_os=0x40000):
    return struct.pack("<13I", 0xFEEF04BD, 0x10000, 0x60000, 0, 0x60000, 0, 0x3F, flags, file_os,
                       1, 0, 0, 0)


def version_resource(strings, table="040904b0", translation=(0x0409, 0x04B0), wide=True,
                     fixed=None):
    fixed = fixed_info() if fixed is None else fixed
    values = [node(k, v, True, wide=wide) for k, v in strings]
    children = [node("StringFileInfo", children=[node(table, children=values, wide=wide)],
                     wide=wide)]
    if translation:
        children.append(node("VarFileInfo", wide=wide, children=[
            node("Translation", struct.pack("<HH", *translation), wide=wide)]))
    return node("VS_VERSION_INFO", fixed, children=children, wide=wide)


def host_version(resource, size_mode=0, size_bytes=b"", path=0):
    return (b"\x00" + u16(len(resource)) + u16(len(resource)) + resource + bytes([size_mode]) +
            size_bytes + bytes([path]))


def seeds():
    s = {}
    for n in (253, 254, 255):
        s[f"append_char_{n}"] = ("append_char", pstr("a" * n) + b"b")
    s["clear_full"] = ("clear", pstr("c" * 255))
    s["append_range_cut"] = ("append_range", pstr("d" * 250) + b"\x00" + pstr("0123456789") +
                             u16(0) + u16(0) + u16(0) + u16(14))
    s["append_range_block"] = ("append_range", pstr("head") + b"\x01" + pstr("") + u16(40) +
                               block(b"some block bytes\x00with a zero") + u16(3) + u16(20))
    s["append_range_itself"] = ("append_range", pstr("self" * 20) + b"\x02" + pstr("") + u16(0) +
                                u16(0) + u16(5) + u16(30))
    s["append_long"] = ("append", pstr("e" * 200) + pstr("f" * 100) + b"\x00")
    s["prepend_itself"] = ("prepend", pstr("g" * 130) + pstr("") + b"\x01")
    s["to_cstring_200"] = ("to_cstring", pstr("h" * 200))
    s["from_cstring_255"] = ("from_cstring", cstr("i" * 255) + pstr("old"))
    s["report"] = ("report", pstr("j" * 255) + pstr("old"))
    s["append_bounded"] = ("append_bounded", u16(8) + block(b"abc\x00") + cstr("defgh"))
    s["append_bounded_full"] = ("append_bounded", u16(3) + block(b"abc") + cstr("defgh"))
    s["append_text"] = ("append_text", cstr("abc") + cstr("def"))
    s["cstring_length_40000"] = ("cstring_length", u16(40000) + block(b"x"))
    s["find_text_string"] = ("find_text", b"\x00\x01" + cstr("ab") + u16(255) + cstr("xab"))
    s["find_text_partial"] = ("find_text", b"\x00\x00" + cstr("cde") + u16(255) + cstr("abc"))
    s["find_text_block"] = ("find_text", b"\x01\x01" + cstr("InternalName") + u16(1000) +
                            b"\x01" + block(b"\x00\x01I\x00nternalName\x00\x00VEXA\x00"))
    s["pstring_find"] = ("pstring_find", pstr("xxABcab") + cstr("ab") + b"\x01")
    s["markers_range"] = ("markers", pstr("An integer is required between ^1 and ^2.") + b"\x01" +
                          pstr("") + pstr("0") + pstr("255"))
    s["markers_nested"] = ("markers", pstr("^^1|^2^0" + "k" * 240) + b"\x00" + pstr("^2") +
                           pstr("^0^1") + pstr("0123456789"))
    s["byte_values"] = ("byte_values", bytes([0x43, 0x48, 0x41, 0x4E]))
    s["format_integer_min"] = ("format_integer", struct.pack("<i", -2**31) + pstr("old"))
    s["format_decimal"] = ("format_decimal", b"\x01" + struct.pack("<i", 9999) + b"\x02" +
                           b"\x00\x01" + pstr("old"))
    s["format_decimal_small"] = ("format_decimal", b"\x01" + struct.pack("<i", -254) + b"\x0b" +
                                 b"\x00\x0e" + pstr(""))
    s["format_decimal_raw"] = ("format_decimal", b"\x00" + struct.pack("<d", 1e300) + b"\x01" +
                               struct.pack("<h", 300) + pstr(""))
    s["parse_integer"] = ("parse_integer", pstr(" 42 "))
    s["parse_integer_long"] = ("parse_integer", pstr("0000000001"))
    s["parse_decimal"] = ("parse_decimal", pstr("-3.25"))
    s["parse_decimal_comma"] = ("parse_decimal", pstr("12,5"))
    s["split"] = ("split", pstr("1,5.25") + pstr(""))
    s["int_power"] = ("int_power", struct.pack("<IH", 10, 22))
    s["handle_to_cstring"] = ("handle_to_cstring", handles() + handle(b"0123456789") + u16(4))
    s["handle_to_cstring_short"] = ("handle_to_cstring", handles() +
                                    handle(b"0123456789" * 3, 4, 7) + u16(200))
    s["handle_to_pstring_300"] = ("handle_to_pstring", handles() + handle(b"p" * 300) + pstr(""))
    s["handle_to_pstring_fallback"] = ("handle_to_pstring", handles(6) +
                                       handle(b"fallback") + pstr("old"))
    s["text_to_handle"] = ("text_to_handle", handles() + b"\x00" + cstr("a text") + pstr(""))
    s["text_to_handle_locked"] = ("text_to_handle", handles(0, 0, 1) + b"\x01" + cstr("") +
                                  pstr("counted"))
    s["read_triple"] = ("read_triple", handles() +
                        handle(bytes([0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1])) + b"\x00" + pstr(""))
    s["read_triple_short"] = ("read_triple", handles() + handle(b"\x01" * 16, 4, 5) + b"\x00" +
                              pstr(""))
    s["handle_append"] = ("handle_append", handles() + b"\x01\x02" + handle(b"source") +
                          handle(b"target"))
    s["handle_append_new"] = ("handle_append", handles() + b"\x00\x01" + handle(b"source"))
    s["handle_append_short_resize"] = ("handle_append", handles(0, 0, 0, 2, 3) + b"\x01\x02" +
                                       handle(b"source") + handle(b"target"))
    s["handle_append_itself"] = ("handle_append", handles() + b"\x01\x03" + handle(b"twice"))
    s["resource_string"] = ("resource_to_handle", handles() + b"\x00\x01" + pstr(""))
    s["resource_string_unfilled"] = ("resource_to_handle", handles(0, 0, 1) + b"\x00\x01" +
                                     pstr(""))
    s["resource_property_list"] = ("resource_to_handle", handles() + b"\x01\x00" + pstr(""))
    host = [("CompanyName", "Orvane"), ("FileVersion", "6.10"), ("InternalName", "canvion")]
    s["version_main_path"] = ("host_version", host_version(version_resource(host)))
    s["version_no_translation"] = ("host_version", host_version(
        version_resource(host, table="04090000", translation=None, fixed=fixed_info(1, 1))))
    # A scan of fewer than 256 bytes would read the data as a string, up to its first zero.
    long_host = [("LegalCopyright", "Copyright (C) Orvane " * 8)] + host
    s["version_raw_scan"] = ("host_version", host_version(version_resource(
        long_host, table="040904e4", translation=(0x0407, 0x04E4), wide=False,
        fixed=fixed_info(2, 1))))
    s["version_truncated_fixed"] = ("host_version", host_version(
        version_resource(host, fixed=fixed_info()[:20])))
    s["version_value_past_data"] = ("host_version", host_version(
        version_resource(host)[:-12]))
    s["version_size_65535"] = ("host_version", host_version(version_resource(host), 2))
    s["version_size_beyond"] = ("host_version", host_version(version_resource(host), 5,
                                                              struct.pack("<I", 0x40001)))
    s["version_size_0"] = ("host_version", host_version(version_resource(host), 1))
    s["version_short_read"] = ("host_version", host_version(version_resource(host), 4, b"\x40"))
    s["version_own_resource"] = ("host_version", b"\x01\x00\x01\x00\x00")
    s["version_long_path"] = ("host_version", host_version(version_resource(host), 0, b"", 255))
    return s


def main():
    out = pathlib.Path(__file__).resolve().parent / "corpus"
    out.mkdir(exist_ok=True)
    for old in out.iterdir():
        old.unlink()
    for name, (routine, operands) in seeds().items():
        (out / name).write_bytes(bytes([ROUTINES.index(routine)]) + operands)


if __name__ == "__main__":
    main()
