// The SPK reader on small files built here: both byte orders, both headers (DAF/SPK with LOCFMT, old
// NAIF/DAF known by ND and NI), types 2 and 3, several segments per body, chains of centres, and files
// that are missing, short, foreign, damaged in transfer, truncated or inconsistent.
#include "sources/spk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "spk_bytes.h"

using namespace zorev::internal;

namespace {

// x = 1000 + 50 T1 + 3 T2 - 0.5 T3, y = -20 T1, z = 7 (km) over one record of centre 100 s, radius 50 s:
// type 2 holds the position only, type 3 also the velocity's series (its derivative, in km/s).
Test_Segment Polynomial_Segment(int type, int target = 5, int centre = 0, double offset = 0) {
    Test_Segment s{target, centre, type, 1, 50, 150, 50, 100, {}};
    std::vector<double> r = {100, 50, 1000 + offset, 50, 3, -0.5, 0, -20, 0, 0, 7, 0, 0, 0};
    if (type == 3) {
        // dx/dt = (50 + 12 tau - 1.5 (4 tau^2 - 1) ... ) / 50 written as a series in T_k: 50 T0' ... by hand:
        // d/dtau (50 T1 + 3 T2 - 0.5 T3) = 50 + 12 tau - 0.5 (12 tau^2 - 3) = 51.5 + 12 T1 - 3 (T2 + 1)
        //                                = 48.5 T0 + 12 T1 - 3 T2; divided by the radius 50 s.
        r.insert(r.end(), {48.5 / 50, 12.0 / 50, -3.0 / 50, 0, -20.0 / 50, 0, 0, 0, 0, 0, 0, 0});
    }
    s.records.push_back(r);
    return s;
}

double X_At(double et) {
    double tau = (et - 100) / 50;
    return 1000 + 50 * tau + 3 * (2 * tau * tau - 1) - 0.5 * (4 * tau * tau * tau - 3 * tau);
}
double Vx_At(double et) {
    double tau = (et - 100) / 50;
    return (50 + 12 * tau - 0.5 * (12 * tau * tau - 3)) / 50;
}

}  // namespace

// The same polynomial read in both byte orders, both headers and both types, at the ends and inside.
TEST(SpkReader, ReadsBothByteOrdersHeadersAndTypes) {
    for (bool big : {false, true}) {
        for (Header header : {Header::Modern, Header::Old}) {
            for (int type : {2, 3}) {
                const std::string label = std::string(big ? "big" : "little") +
                                          (header == Header::Old ? " old" : "") + " type " +
                                          std::to_string(type);
                std::string message;
                auto file = Open_Spk_File(
                    Write_File("orders.bsp", Spk_Bytes({Polynomial_Segment(type)}, big, header)), message);
                ASSERT_NE(file, nullptr) << label << ": " << message;
                EXPECT_EQ(file->Big_Endian(), big) << label;
                for (double et : {50.0, 87.5, 100.0, 149.0, 150.0}) {
                    Spk_State s;
                    ASSERT_TRUE(file->Barycentric_State(5, et, s, message)) << label << ": " << message;
                    EXPECT_NEAR(s.pos[0], X_At(et), 1e-9) << label << " " << et;
                    EXPECT_NEAR(s.pos[1], -20 * (et - 100) / 50, 1e-9) << label;
                    EXPECT_NEAR(s.pos[2], 7, 1e-12) << label;
                    EXPECT_NEAR(s.vel[0], Vx_At(et), 1e-12) << label << " " << et;
                    EXPECT_NEAR(s.vel[1], -0.4, 1e-12) << label;
                    EXPECT_NEAR(s.vel[2], 0, 1e-12) << label;
                }
            }
        }
    }
}

// Of two segments of one body, the later in the file wins where both cover the moment; outside it the
// earlier still answers. A chain 301 -> 3 -> 0 adds its links; its span is where every link is covered.
TEST(SpkReader, LaterSegmentWinsAndCentresChain) {
    Test_Segment early = Polynomial_Segment(2, 5, 0, 0);
    early.start = 0;
    early.end = 150;
    Test_Segment late = Polynomial_Segment(2, 5, 0, 500);
    late.start = 100;
    Test_Segment emb = Polynomial_Segment(2, 3, 0, 10);
    Test_Segment moon = Polynomial_Segment(3, 301, 3, 20000);
    std::string message;
    auto file = Open_Spk_File(Write_File("chain.bsp", Spk_Bytes({early, late, emb, moon}, false)), message);
    ASSERT_NE(file, nullptr) << message;
    Spk_State s;
    ASSERT_TRUE(file->Barycentric_State(5, 120, s, message));
    EXPECT_NEAR(s.pos[0], X_At(120) + 500, 1e-9);
    ASSERT_TRUE(file->Barycentric_State(5, 60, s, message));
    EXPECT_NEAR(s.pos[0], X_At(60), 1e-9);
    ASSERT_TRUE(file->Barycentric_State(301, 120, s, message)) << message;
    EXPECT_NEAR(s.pos[0], 2 * X_At(120) + 20010, 1e-9);
    EXPECT_NEAR(s.vel[0], 2 * Vx_At(120), 1e-12);
    EXPECT_TRUE(file->Has_Body(301));
    EXPECT_FALSE(file->Has_Body(399));
    double first, last;
    ASSERT_TRUE(file->Body_Span(5, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 150);
    ASSERT_TRUE(file->Body_Span(301, first, last));
    EXPECT_EQ(first, 50);
    EXPECT_EQ(last, 150);
    EXPECT_TRUE(file->Covers(301, 150));
    EXPECT_FALSE(file->Covers(301, 150.5));
    EXPECT_FALSE(file->Barycentric_State(301, 151, s, message));
    EXPECT_NE(message.find("no segment of body 301 for the moment"), std::string::npos) << message;
    EXPECT_FALSE(file->Barycentric_State(399, 100, s, message));
    EXPECT_NE(message.find("no segment of body 399"), std::string::npos) << message;
    EXPECT_FALSE(file->Barycentric_State(5, std::nan(""), s, message));
}

// Records kept by a caller give the states that reading gives: one kept object carried across the two
// records of a segment, back again, across a chain of two links and to another body, whose records must
// not be taken for the first one's.
TEST(SpkReader, KeptRecordsGiveTheStatesThatReadingGives) {
    Test_Segment two = Polynomial_Segment(2, 5, 0, 0);
    two.end = 250;
    std::vector<double> second = two.records[0];
    second[0] = 200;  // the next record's centre
    second[2] += 500;
    two.records.push_back(second);
    Test_Segment emb = Polynomial_Segment(2, 3, 0, 10);
    emb.end = 250;
    std::vector<double> emb_second = emb.records[0];
    emb_second[0] = 200;
    emb.records.push_back(emb_second);
    Test_Segment moon = Polynomial_Segment(3, 301, 3, 20000);
    std::string message;
    auto file = Open_Spk_File(Write_File("kept.bsp", Spk_Bytes({two, emb, moon}, false)), message);
    ASSERT_NE(file, nullptr) << message;
    Spk_Kept_Records kept;
    struct Step {
        int target;
        double et;
    };
    for (const Step& step : {Step{5, 60}, Step{5, 120}, Step{5, 210}, Step{5, 90}, Step{301, 140},
                             Step{301, 100}, Step{3, 220}, Step{5, 230}, Step{5, 149.5}}) {
        Spk_State read, from_kept;
        ASSERT_TRUE(file->Barycentric_State(step.target, step.et, read, message)) << message;
        ASSERT_TRUE(file->Barycentric_State(step.target, step.et, from_kept, message, &kept)) << message;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(from_kept.pos[k], read.pos[k]) << step.target << " at " << step.et;
            EXPECT_EQ(from_kept.vel[k], read.vel[k]) << step.target << " at " << step.et;
        }
    }
    Spk_State s;
    ASSERT_TRUE(file->Barycentric_State(5, 210, s, message, &kept));
    EXPECT_NEAR(s.pos[0], X_At(110) + 500, 1e-9);  // the second record's polynomial, not the first's
}

// A segment of another type or frame is skipped; a file of only such segments has nothing to give.
TEST(SpkReader, SkipsSegmentsOfOtherTypesAndFrames) {
    Test_Segment other_type = Polynomial_Segment(2, 7);
    other_type.type = 13;
    Test_Segment other_frame = Polynomial_Segment(2, 8);
    other_frame.frame = 17;
    std::string message;
    auto file = Open_Spk_File(
        Write_File("skip.bsp", Spk_Bytes({other_type, Polynomial_Segment(2), other_frame}, true)), message);
    ASSERT_NE(file, nullptr) << message;
    EXPECT_TRUE(file->Has_Body(5));
    EXPECT_FALSE(file->Has_Body(7));
    EXPECT_FALSE(file->Has_Body(8));
    EXPECT_EQ(Open_Spk_File(Write_File("skip_all.bsp", Spk_Bytes({other_type}, false)), message), nullptr);
    EXPECT_NE(message.find("no segment of type 2 or 3"), std::string::npos) << message;
}

// Every faulty file is refused with a message that says what is wrong, never read past its end.
TEST(SpkReader, RefusesFaultyFiles) {
    const std::vector<unsigned char> good = Spk_Bytes({Polynomial_Segment(2)}, false);
    auto changed = [&good](std::size_t at, const char* text) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + at, text, std::strlen(text));
        return b;
    };
    auto cut = [&good](std::size_t size) {
        return std::vector<unsigned char>(good.begin(), good.begin() + size);
    };
    std::vector<unsigned char> damaged_trailer = good;
    Put_Double(damaged_trailer, damaged_trailer.size() - 16, 15, false);  // RSIZE that does not fit
    std::vector<unsigned char> far_summary = good;
    Put_Int(far_summary, 76, 40, false);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "too short"},
        {"text", std::vector<unsigned char>(2000, 'a'), "not an SPK file"},
        {"pck", changed(0, "DAF/PCK "), "not an SPK file"},
        {"ftp", changed(699 + 8, "\n"), "transfer in text mode"},
        {"truncated_data", cut(good.size() - 8), "segment of body 5 ends beyond its end"},
        {"truncated_summary", cut(1500), "truncated"},
        {"trailer", damaged_trailer, "damaged segment of body 5"},
        {"summary_pointer", far_summary, "summary record lies outside"},
        {"vax", changed(88, "VAX-GFLT"), "not an SPK file of IEEE numbers"},
        // A bit flipped in LOCFMT: the byte order could still be guessed, but the header is not what it says.
        {"locfmt_flip", changed(88, "LTL-IEEF"), "neither LTL-IEEE nor BIG-IEEE"},
    };
    for (const Case& c : cases) {
        std::string message;
        if (std::string(c.name) == "vax") {
            // LOCFMT of another machine and ND, NI of neither order.
            std::vector<unsigned char> b = c.bytes;
            Put_Int(b, 8, 0x7f000000, false);
            EXPECT_EQ(Open_Spk_File(Write_File(c.name, b), message), nullptr) << c.name;
        } else {
            EXPECT_EQ(Open_Spk_File(Write_File(c.name, c.bytes), message), nullptr) << c.name;
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
    std::string message;
    EXPECT_EQ(Open_Spk_File(testing::TempDir() + "zorev_no_such_file.bsp", message), nullptr);
    EXPECT_NE(message.find("cannot open"), std::string::npos) << message;
    EXPECT_EQ(Open_Spk_File(testing::TempDir(), message), nullptr);
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    // A FIFO is refused at once (opening it for reading would wait for a writer forever).
    const std::string fifo = testing::TempDir() + "zorev_spk_fifo.bsp";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Open_Spk_File(fifo, message), nullptr);
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    std::remove(fifo.c_str());
}

// A record whose centre or half-length is not that of its place in the segment (INIT 50 s, INTLEN 100 s: the
// first record's centre 100 s, radius 50 s) is found damaged when it is read, never evaluated: a doubled
// radius once gave places 2.6 degrees off with no word.
TEST(SpkReader, RefusesARecordThatIsNotWhereItsSegmentSaysIt) {
    struct Case {
        const char* name;
        std::size_t word;  // 0: the centre, 1: the radius
        double value;
    } cases[] = {
        {"radius zero", 1, 0},
        {"radius doubled", 1, 100},
        {"radius times 2^256", 1, 50 * std::ldexp(1.0, 256)},
        {"radius negative", 1, -50},
        {"centre a record later", 0, 200},
        {"centre off by a thousandth", 0, 100.1},
        {"centre not a number", 0, std::nan("")},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = Spk_Bytes({Polynomial_Segment(2)}, false);
        Put_Double(bytes, 3 * 1024 + 8 * c.word, c.value, false);
        std::string message;
        auto file = Open_Spk_File(Write_File("record.bsp", bytes), message);
        ASSERT_NE(file, nullptr) << c.name << ": " << message;
        Spk_State s;
        EXPECT_FALSE(file->Barycentric_State(5, 100, s, message)) << c.name;
        EXPECT_NE(message.find("damaged record of body 5"), std::string::npos) << c.name << ": " << message;
    }
    // The record as written reads.
    std::string message;
    auto file = Open_Spk_File(Write_File("record.bsp", Spk_Bytes({Polynomial_Segment(2)}, false)), message);
    ASSERT_NE(file, nullptr) << message;
    Spk_State s;
    EXPECT_TRUE(file->Barycentric_State(5, 100, s, message)) << message;
}
