"""A small writer of SPK files (NAIF's DAF format) with segments of type 2, for tools/make_de405_spk.py.

Layout: the file record, then one summary record and its name record per 24 segments, the segments' data
after them (Chebyshev records of position in km, MID and RADIUS in TDB seconds from J2000, and the
trailer INIT, INTLEN, RSIZE, N). Byte order LTL-IEEE ('<') or BIG-IEEE ('>').
"""
import struct

RECORD = 1024
FTPSTR = b"FTPSTR:\r:\n:\r\n:\r\x00:\x81:\x10\xce:ENDFTP"
PER_SUMMARY_RECORD = 24  # (128 - 3) // 5 summaries of 2 doubles and 6 integers


class Segment:
    """A type-2 segment: target and centre (NAIF codes), coverage start_et..end_et, records of equal length
    interval_s beginning at init_et; records: a list of sequences [mid, radius, x..., y..., z...]."""

    def __init__(self, target, centre, start_et, end_et, init_et, interval_s, records, name=""):
        self.target, self.centre = target, centre
        self.start_et, self.end_et = start_et, end_et
        self.init_et, self.interval_s = init_et, interval_s
        self.records = records
        self.name = name

    def words(self):
        rsize = len(self.records[0])
        data = [w for r in self.records for w in r]
        return data + [self.init_et, self.interval_s, float(rsize), float(len(self.records))]


def write(path, segments, internal_name="zorev SPK", order="<"):
    groups = [segments[i:i + PER_SUMMARY_RECORD] for i in range(0, len(segments), PER_SUMMARY_RECORD)]
    summary_records = [2 + 2 * g for g in range(len(groups))]  # each followed by its name record
    next_word = (1 + 2 * len(groups)) * 128 + 1  # 1-based address of the first data word
    addresses = []
    for seg in segments:
        n = len(seg.words())
        addresses.append((next_word, next_word + n - 1))
        next_word += n
    with open(path, "wb") as out:
        head = bytearray(RECORD)
        head[0:8] = b"DAF/SPK "
        struct.pack_into(order + "ii", head, 8, 2, 6)
        head[16:76] = internal_name.encode("ascii")[:60].ljust(60)
        struct.pack_into(order + "iii", head, 76, summary_records[0], summary_records[-1], next_word)
        head[88:96] = b"LTL-IEEE" if order == "<" else b"BIG-IEEE"
        head[699:699 + len(FTPSTR)] = FTPSTR
        out.write(head)
        k = 0
        for g, group in enumerate(groups):
            rec = bytearray(RECORD)
            following = summary_records[g + 1] if g + 1 < len(groups) else 0
            previous = summary_records[g - 1] if g > 0 else 0
            struct.pack_into(order + "ddd", rec, 0, float(following), float(previous), float(len(group)))
            names = bytearray(b" " * RECORD)
            for i, seg in enumerate(group):
                begin, end = addresses[k]
                struct.pack_into(order + "dd6i", rec, 24 + 40 * i, seg.start_et, seg.end_et, seg.target,
                                 seg.centre, 1, 2, begin, end)
                names[40 * i:40 * i + 40] = seg.name.encode("ascii")[:40].ljust(40)
                k += 1
            out.write(rec)
            out.write(names)
        for seg in segments:
            words = seg.words()
            out.write(struct.pack(order + "%dd" % len(words), *words))


def read(path):
    """The type-2 segments of an SPK file in either byte order, as Segment objects (for cutting excerpts)."""
    with open(path, "rb") as f:
        data = f.read()
    order = ">" if data[88:96] == b"BIG-IEEE" else "<"
    nd, ni = struct.unpack_from(order + "ii", data, 8)
    assert (nd, ni) == (2, 6), "not an SPK file"
    segments = []
    record = struct.unpack_from(order + "i", data, 76)[0]
    while record:
        base = (record - 1) * RECORD
        following, _, count = struct.unpack_from(order + "ddd", data, base)
        for i in range(int(count)):
            start, end, target, centre, frame, kind, begin, last = struct.unpack_from(
                order + "dd6i", data, base + 24 + 40 * i)
            words = struct.unpack_from(order + "%dd" % (last - begin + 1), data, (begin - 1) * 8)
            init, interval, rsize, n = words[-4:]
            rsize, n = int(rsize), int(n)
            records = [list(words[j * rsize:(j + 1) * rsize]) for j in range(n)]
            if frame == 1 and kind == 2:
                segments.append(Segment(target, centre, start, end, init, interval, records))
        record = int(following)
    return segments
