#pragma once
// Small SPK files built in the tests: the bytes of a file record, one summary record, its name record and
// the segments' words (types 2 and 3, Chebyshev records), in either byte order, and a file for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Test_Segment {
    int target, centre, type, frame = 1;
    double start, end, init, interval;
    std::vector<std::vector<double>> records;  // each: mid, radius, coefficients
};

enum class Header { Modern, Old };

inline void Put(std::vector<unsigned char>& out, std::size_t at, const void* value, std::size_t n, bool big) {
    const auto* b = static_cast<const unsigned char*>(value);
    for (std::size_t i = 0; i < n; ++i) out[at + i] = big ? b[n - 1 - i] : b[i];  // the host is little-endian
}
inline void Put_Int(std::vector<unsigned char>& out, std::size_t at, std::int32_t v, bool big) {
    Put(out, at, &v, 4, big);
}
inline void Put_Double(std::vector<unsigned char>& out, std::size_t at, double v, bool big) {
    Put(out, at, &v, 8, big);
}

// The bytes of an SPK file: file record, one summary record, its name record, the segments' words.
inline std::vector<unsigned char> Spk_Bytes(const std::vector<Test_Segment>& segments, bool big,
                                            Header header = Header::Modern) {
    std::vector<unsigned char> out(3 * 1024, 0);
    std::memcpy(out.data(), header == Header::Modern ? "DAF/SPK " : "NAIF/DAF", 8);
    Put_Int(out, 8, 2, big);
    Put_Int(out, 12, 6, big);
    Put_Int(out, 76, 2, big);
    Put_Int(out, 80, 2, big);
    if (header == Header::Modern) {
        std::memcpy(out.data() + 88, big ? "BIG-IEEE" : "LTL-IEEE", 8);
        static const char ftp[] = "FTPSTR:\r:\n:\r\n:\r\0:\x81:\x10\xce:ENDFTP";
        std::memcpy(out.data() + 699, ftp, 28);
    }
    Put_Double(out, 1024, 0, big);
    Put_Double(out, 1024 + 8, 0, big);
    Put_Double(out, 1024 + 16, static_cast<double>(segments.size()), big);
    std::int32_t word = 3 * 128 + 1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Test_Segment& s = segments[i];
        std::vector<double> words;
        for (const auto& r : s.records) words.insert(words.end(), r.begin(), r.end());
        words.insert(words.end(), {s.init, s.interval, static_cast<double>(s.records[0].size()),
                                   static_cast<double>(s.records.size())});
        const std::size_t at = 1024 + 24 + 40 * i;
        Put_Double(out, at, s.start, big);
        Put_Double(out, at + 8, s.end, big);
        const std::int32_t ints[6] = {s.target, s.centre, s.frame,
                                      s.type,   word,     word + static_cast<std::int32_t>(words.size()) - 1};
        for (int k = 0; k < 6; ++k) Put_Int(out, at + 16 + 4 * k, ints[k], big);
        for (double w : words) {
            out.resize(out.size() + 8);
            Put_Double(out, out.size() - 8, w, big);
        }
        word += static_cast<std::int32_t>(words.size());
    }
    Put_Int(out, 84, word, big);
    return out;
}

inline std::string Write_File(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = testing::TempDir() + "zorev_spk_" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace
