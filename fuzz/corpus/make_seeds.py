#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target from the project's fixtures and
from the forms the tests use. Run from anywhere after a build:
    fuzz/corpus/make_seeds.py [BUILD_DIR]   (default build/normal)
libFuzzer adds what it finds beside them (scripts/fuzz.sh)."""
import hashlib, os, struct, sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'build', 'normal')

def put(target, data):
    d = os.path.join(here, target)
    os.makedirs(d, exist_ok=True)
    name = 'seed-' + hashlib.sha1(data).hexdigest()[:12]
    with open(os.path.join(d, name), 'wb') as f:
        f.write(data)

def read(path):
    with open(path, 'rb') as f:
        return f.read()

fixtures = os.path.join(root, 'tests', 'presets', 'fixtures')
files = [read(os.path.join(fixtures, n)) for n in sorted(os.listdir(fixtures)) if n.endswith('.txt')]
jan13 = read(os.path.join(build, 'bin', 'VEXA4_PST_JAN13_EAN13.txt'))
for f in files + [jan13]:
    put('preset_file', f)

# A key, NUL, and one record.
first = jan13[jan13.index(b'$\t'):]
first = first[:first.index(b'$\t', 2)] if b'$\t' in first[2:] else first
for key in (b'b', b'G', b'S'):
    put('preset_value', key + b'\0' + first)
for f in files[:2]:
    put('preset_value', b'A\0' + f[f.index(b'$\t'):])

# Tags as name NUL value NUL: this version's and the previous version's.
def tags(pairs):
    return b''.join(n.encode() + b'\0' + v.encode('utf-8') + b'\0' for n, v in pairs)
put('art_tags', tags([('QLT_kwdrp_Barcode', 'Parent'), ('QLT_kwdrp_JAN13__', 'VEXA4'), ('b', '4912345678904'),
                      ('c', '12'), ('G', '22.850000'), ('y', '_22.065000'), ('S', 'OCRB')]))
put('art_tags', tags([('QLT_kwdrp_Barcode', 'Parent'), ('QLT_kwdrp_JAN13__', 'VEXA3'),
                      ('QLT_kwdrp_JAN13_b', '4912345678904'), ('QLT_kwdrp_JAN13_C', '26.59'),
                      ('QLT_kwdrp_JAN13_E', '_3.5'), ('QLT_kwdrp_JAN13_Y', '_20.415')]))
put('art_tags', tags([('QLT_kwdrp_Barcode', 'Loc'), ('QLT_kwdrp_UPCE__', 'VEXA4'), ('b', '0123456')]))

# The previous version's 1240-byte record, little-endian.
rec = bytearray(1240)
def i32(at, v): rec[at:at + 4] = struct.pack('<i', v)
def i16(at, v): rec[at:at + 2] = struct.pack('<h', v)
def f32(at, v): rec[at:at + 4] = struct.pack('<f', v)
def text(at, b): rec[at:at + len(b)] = b
text(0, b'VEXA_PST_JAN8'); text(32, b'\x83\x65\x83\x58\x83\x67'); i32(96, 1240); i32(104, 1); i16(108, 1)
f32(112, 25.5); f32(116, 1.25); rec[120] = 7; text(121, b'4912349'); rec[376] = 2; text(377, b'12')
for at, v in ((888, -20.0), (896, 18.25), (900, 19.75), (904, 17.5), (908, 2.25), (912, 2.5), (916, 0.5),
              (920, 3.5), (924, 2.75), (932, 1.5), (1208, 3.0), (1220, -17.5)):
    f32(at, v)
i16(892, 2); i32(928, 5); i32(936, 1); i16(940, 2); rec[942] = 4; text(943, b'OCRB')
i32(1200, int(8.5 * 65536)); i16(1204, 3); i32(1216, 1); i32(1224, int(-50.25 * 65536)); i32(1228, int(90.5 * 65536))
put('legacy_record', bytes(rec))
put('legacy_record', bytes(1240))

# Mode byte, then bytes: Shift-JIS and UTF-8 text, and UTF-16 units.
for mode in (0, 1, 3, 5):
    put('codepage', bytes([mode]) + 'バーコード ABC 123'.encode('cp932' if mode % 2 == 0 else 'utf-8'))
put('codepage', bytes([1]) + 'テスト'.encode('utf-16-le'))

# Ruler unit byte, then what was typed.
for unit, typed in ((5, '12.5'), (3, '10 mm'), (2, '1in'), (7, '40Q'), (1, '0.5 cm'), (0, '-3pt')):
    put('measurement_entry', bytes([unit]) + typed.encode())

# A stored menu order.
put('menu_order', b'00,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24')
put('menu_order', b'03,00,01,02,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24')

# Mode, digits, number (two bytes), template name NUL step NUL another path.
for mode, name, step in ((0, 'card.ai', '1'), (2, 'page001.ai', '0001'), (3, 'sheet[NNN].ai', '+10'),
                         (1, '名刺.ai', '9')):
    put('file_naming', bytes([mode, 4, 0, 7]) + name.encode() + b'\0' + step.encode() + b'\0' + b'C:/work/Card.AI. ')

# Documents the host saved: an empty page, paths and a JAN-13 from its panel.
import subprocess, tempfile
host = os.path.join(build, 'bin', 'vexa4-host')
scripts = [
    'new-document 300 200\nsave {out}\n',
    'new-document\nadd-path 10 10 20 20 30 10\nadd-path closed 100 100 150 100 150 150\nnew-layer Top\n'
    'set-layer hidden\nsave {out}\n',
    'new-document 400 300\nmenu "バーコードVEXA4" "JAN13 (EAN13), アドオン"\nset 1020 490123456789\n'
    'set 1025 12345\nclick 1179\nsave {out}\n',
]
with tempfile.TemporaryDirectory() as tmp:
    for i, s in enumerate(scripts):
        out = os.path.join(tmp, 'doc%d.svg' % i)
        script = os.path.join(tmp, 's%d.vxs' % i)
        with open(script, 'w') as f:
            f.write(s.format(out=out))
        subprocess.run([host, '--profile', os.path.join(tmp, 'profile'), script], check=True,
                       stdout=subprocess.DEVNULL)
        put('host_svg', read(out))
    empty = read(os.path.join(tmp, 'doc0.svg')).decode()

# Inputs that showed faults, kept as regression inputs:
# numbers of magnitude 1e60 and more were written from uninitialised bytes;
layer_end = empty.rindex('</g>')
with tempfile.TemporaryDirectory() as tmp:
    out = os.path.join(tmp, 'paths.svg')
    script = os.path.join(tmp, 'paths.vxs')
    with open(script, 'w') as f:
        f.write('new-document\nadd-path 10 10 20 20\nsave %s\n' % out)
    subprocess.run([host, '--profile', os.path.join(tmp, 'profile'), script], check=True, stdout=subprocess.DEVNULL)
    paths = read(out).decode()
at = paths.index('vx:segments="') + len('vx:segments="')
end = paths.index('"', at)
put('host_svg', (paths[:at] + '1e60,-1e300,1e60,-1e300,1e60,-1e300,1 1.7e308,2,1.7e308,2,1.7e308,2,1'
                 + paths[end:]).encode())
# 4,090 nested groups overflowed the stack of the sanitizer build.
deep = '<g vx:kind="group">' * 4090 + '</g>' * 4090
put('host_svg', (empty[:layer_end] + deep + empty[layer_end:]).encode())

# Mode (encodings, no destination, in place), capacity, bytes.
put('host_encoding', bytes([0x04, 64]) + 'バーコード'.encode('utf-8'))
put('host_encoding', bytes([0x01, 5]) + 'バーコード'.encode('cp932'))
put('host_encoding', bytes([0x21, 8]) + 'テスト'.encode('cp932'))
# a null destination of capacity 0 was copied into.
put('host_encoding', bytes([0x10, 0]) + b'abc')

# Previous-version preset files: kind byte, shape byte (0 whole file, 1 after
# the banner, 2 after the banner and the two fixed records, 0x80 the kind's
# second name), then the bytes. Records of the EAN/UPC size with user
# presets, one cut short, and a header whose size field lies.
def old_record(kind, name, size, size_field=None):
    r = bytearray(size)
    r[0:len(kind)] = kind
    r[32:32 + len(name)] = name
    r[96:104] = struct.pack('<q', size if size_field is None else size_field)
    return bytes(r)
banner = b'<PGZ v3 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)1998>'
jan = [old_record(b'VEXA_PST_JAN13', n, 1240) for n in (b'D', b'L', b'U0', b'\x8b\x8c')]
put('legacy_preset_file', b'\0\0' + banner + b''.join(jan))
put('legacy_preset_file', b'\0\0' + banner + b''.join(jan)[:-7])
put('legacy_preset_file', b'\0\2' + old_record(b'VEXA_PST_JAN13', b'U', 1240, 0) * 3)
put('legacy_preset_file', b'\4\x82' + old_record(b'VEXA_PST_TOSHO13', b'B', 2264))
put('legacy_preset_file', b'\5\1' + b'VEXA_PST_QR\0')
