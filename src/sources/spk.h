#pragma once
// The reader of JPL SPK files (NAIF's DAF format): the places of the precise mode. It reads the file
// record, the summary records and the segment descriptors when the file is opened, and the Chebyshev
// records of segment types 2 (position) and 3 (position and velocity) on demand with pread, in either byte
// order (LTL-IEEE, BIG-IEEE; old NAIF/DAF files by their ND and NI). Every address is checked against the
// file's size before it is read; segments of other types, frames or sizes are skipped.
//
// An opened file is never changed: Spk_File holds only what the descriptors said, so one file may serve
// many threads at once (pread keeps no file offset).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorev::internal {
// NAIF body codes used by the program.
namespace naif {
constexpr int solar_system_barycentre = 0;
constexpr int sun = 10;
constexpr int earth_moon_barycentre = 3;
constexpr int earth = 399;
constexpr int moon = 301;
}  // namespace naif

// One segment of type 2 or 3 on the J2000 (ICRF) axes.
struct Spk_Segment {
    int target = 0, centre = 0, type = 0;
    double start_et = 0.0, end_et = 0.0;  // TDB seconds from J2000, as the descriptor gives them
    double init_et = 0.0;                 // start of the first record, TDB seconds from J2000
    double interval_s = 0.0;              // length of each record, seconds
    std::int64_t record_words = 0;        // doubles per record (2 + 3 (type 2) or 6 (type 3) x coefficients)
    std::int64_t record_count = 0;
    std::int64_t first_word = 0;  // 1-based address of the first record's first double
};

// A position and velocity: km and km/s, ICRF axes.
struct Spk_State {
    double pos[3] = {0.0, 0.0, 0.0};
    double vel[3] = {0.0, 0.0, 0.0};
};

// The records of one body's chain of centres last read for a caller, one for each of its first links, so
// that the states at nearby moments (a light time apart) are evaluated without reading the file again. A
// caller's own object, never shared: the file itself keeps nothing.
struct Spk_Kept_Records {
    static constexpr int links = 3;        // 301 -> 3 -> 0 has two, 199 -> 1 -> 0 two
    static constexpr int max_words = 386;  // 2 + 6 x 64 coefficients
    struct Record {
        const Spk_Segment* segment = nullptr;
        std::int64_t index = -1;
        double words[max_words];
    } record[links];
};

class Spk_File;
// Opens and checks the SPK file at path. Returned: the file, or nullptr with the reason in message
// ("cannot open ...", "... is not an SPK file", "... is truncated or damaged", "... was damaged by a
// transfer in text mode", "... has no segment of type 2 or 3").
std::unique_ptr<Spk_File> Open_Spk_File(const std::string& path, std::string& message);

class Spk_File {
  public:
    ~Spk_File();
    Spk_File(const Spk_File&) = delete;
    Spk_File& operator=(const Spk_File&) = delete;

    // The state of target relative to the solar-system barycentre at TDB et (seconds from J2000), through
    // the chain of centres (301 -> 3 -> 0). Returned: true, or false with the reason in message (no segment
    // covers et for the body or a centre of its chain, a record that cannot be read, a damaged record).
    // With kept, the records of the chain are taken from it where they cover et, and those read are kept
    // in it.
    bool Barycentric_State(int target, double et, Spk_State& state, std::string& message,
                           Spk_Kept_Records* kept = nullptr) const;
    // Whether a chain of segments leads from target to the barycentre, and the span (TDB seconds from J2000)
    // in which every link of that chain is covered by some segment (the widest links, as the descriptors
    // give them; gaps between segments are found when a state is asked for).
    bool Has_Body(int target) const;
    bool Body_Span(int target, double& first_et, double& last_et) const;
    // Whether every link of the body's chain has a segment that covers et.
    bool Covers(int target, double et) const;

    const std::vector<Spk_Segment>& Segments() const { return segments_; }
    bool Big_Endian() const { return big_endian_; }

  private:
    friend std::unique_ptr<Spk_File> Open_Spk_File(const std::string& path, std::string& message);
    Spk_File() = default;
    // The latest segment (in the file's order) for target that covers et, or nullptr.
    const Spk_Segment* Find(int target, double et) const;
    // The latest segment for target, whatever its span, or nullptr (for the chain's centres).
    const Spk_Segment* Any(int target) const;
    // Adds the state of the segment at et to state, from the record in kept when it is the one, else read
    // (into kept when given).
    bool Evaluate(const Spk_Segment& seg, double et, Spk_State& state, std::string& message,
                  Spk_Kept_Records::Record* kept) const;
    bool Read_Doubles(std::int64_t first_word, std::int64_t count, double* out) const;

    int fd_ = -1;
    std::int64_t size_ = 0;
    bool big_endian_ = false;
    std::string name_;
    std::vector<Spk_Segment> segments_;
};

// TDB seconds from J2000 of a two-part Julian date of TDB.
inline double Et_Of_Jd(double jd1, double jd2) { return ((jd1 - 2451545.0) + jd2) * 86400.0; }
}  // namespace zorev::internal
