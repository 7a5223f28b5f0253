// The SPK reader: DAF file record, summary records, segment descriptors and the Chebyshev records of
// types 2 and 3, read on demand and checked against the file's size.
#include "sources/spk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace zorev::internal {
namespace {

constexpr std::int64_t record_bytes = 1024;  // a DAF record
constexpr int spk_nd = 2, spk_ni = 6;        // doubles and integers of an SPK segment descriptor
constexpr int summary_doubles = spk_nd + (spk_ni + 1) / 2;
constexpr int j2000_frame = 1;
constexpr int max_chain = 8;             // links from a body to the barycentre (301 -> 3 -> 0 has two)
constexpr double max_coefficients = 64;  // per coordinate; the JPL files have at most 18
static_assert(Spk_Kept_Records::max_words == 2 + 6 * static_cast<int>(max_coefficients));
// The test string of the file record: a transfer in text mode changes some of its bytes.
constexpr char ftp_string[] = "FTPSTR:\r:\n:\r\n:\r\0:\x81:\x10\xce:ENDFTP";
constexpr std::size_t ftp_length = sizeof ftp_string - 1;  // 28
constexpr std::size_t ftp_offset = 699;

bool Host_Big_Endian() {
    const std::uint16_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 0;
}

void Swap_Bytes(unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n / 2; ++i) {
        unsigned char t = p[i];
        p[i] = p[n - 1 - i];
        p[n - 1 - i] = t;
    }
}

std::int32_t Int_At(const unsigned char* p, bool swap) {
    unsigned char b[4];
    std::memcpy(b, p, 4);
    if (swap) Swap_Bytes(b, 4);
    std::int32_t v;
    std::memcpy(&v, b, 4);
    return v;
}

double Double_At(const unsigned char* p, bool swap) {
    unsigned char b[8];
    std::memcpy(b, p, 8);
    if (swap) Swap_Bytes(b, 8);
    double v;
    std::memcpy(&v, b, 8);
    return v;
}

// Reads n bytes at offset; false on a short read or an error.
bool Read_At(int fd, std::int64_t offset, std::size_t n, unsigned char* out) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t got =
            pread(fd, out + done, n - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// A whole number in [low, high] stored as a double.
bool Whole_In(double x, double low, double high) { return x >= low && x <= high && std::floor(x) == x; }

std::string Body_Text(int code) { return "body " + std::to_string(code); }

}  // namespace

Spk_File::~Spk_File() {
    if (fd_ >= 0) close(fd_);
}

std::unique_ptr<Spk_File> Open_Spk_File(const std::string& path, std::string& message) {
    std::unique_ptr<Spk_File> file(new Spk_File());
    file->name_ = path;
    const std::string quoted = "the ephemeris file \"" + path + "\"";
    // Without blocking: opening a FIFO for reading would wait for a writer (the check below refuses it).
    file->fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file->fd_ < 0) {
        message = "cannot open " + quoted + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(file->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        message = quoted + " is not a regular file";
        return nullptr;
    }
    file->size_ = static_cast<std::int64_t>(st.st_size);
    unsigned char head[record_bytes];
    if (file->size_ < record_bytes || !Read_At(file->fd_, 0, record_bytes, head)) {
        message = quoted + " is too short for an SPK file";
        return nullptr;
    }
    const bool new_style = std::memcmp(head, "DAF/SPK ", 8) == 0;
    const bool old_style = std::memcmp(head, "NAIF/DAF", 8) == 0;
    if (!new_style && !old_style) {
        message = quoted + " is not an SPK file";
        return nullptr;
    }
    // The byte order: LOCFMT where the file has it, else (blank, in the files made before it) the order in
    // which ND and NI read 2 and 6. Any other LOCFMT is another machine's numbers, or a damaged header.
    const bool host_big = Host_Big_Endian();
    bool locfmt_blank = true;
    for (int i = 88; i < 96; ++i) locfmt_blank = locfmt_blank && (head[i] == ' ' || head[i] == '\0');
    bool big;
    if (std::memcmp(head + 88, "LTL-IEEE", 8) == 0) {
        big = false;
    } else if (std::memcmp(head + 88, "BIG-IEEE", 8) == 0) {
        big = true;
    } else if (!locfmt_blank) {
        message = quoted +
                  " is not an SPK file of IEEE numbers (its number format is neither LTL-IEEE nor BIG-IEEE)";
        return nullptr;
    } else if (Int_At(head + 8, host_big) == spk_nd && Int_At(head + 12, host_big) == spk_ni) {
        big = false;
    } else if (Int_At(head + 8, !host_big) == spk_nd && Int_At(head + 12, !host_big) == spk_ni) {
        big = true;
    } else {
        message = quoted + " is not an SPK file of IEEE numbers";
        return nullptr;
    }
    file->big_endian_ = big;
    const bool swap = big != host_big;
    if (Int_At(head + 8, swap) != spk_nd || Int_At(head + 12, swap) != spk_ni) {
        message = quoted + " is not an SPK file (its summaries are not of 2 doubles and 6 integers)";
        return nullptr;
    }
    if (std::memcmp(head + ftp_offset, "FTPSTR", 6) == 0 &&
        std::memcmp(head + ftp_offset, ftp_string, ftp_length) != 0) {
        message = quoted + " was damaged by a transfer in text mode";
        return nullptr;
    }

    // The summary records, a doubly linked list from FWARD; each visited once at most.
    const std::int64_t records = file->size_ / record_bytes;
    std::int64_t next = Int_At(head + 76, swap);
    std::int64_t visited = 0;
    const std::string truncated = quoted + " is truncated or damaged";
    while (next != 0) {
        if (next < 2 || next > records || ++visited > records) {
            message = truncated + " (a summary record lies outside it)";
            return nullptr;
        }
        unsigned char rec[record_bytes];
        if (!Read_At(file->fd_, (next - 1) * record_bytes, record_bytes, rec)) {
            message = truncated;
            return nullptr;
        }
        const double following = Double_At(rec, swap);
        const double count = Double_At(rec + 16, swap);
        const int max_summaries = (record_bytes / 8 - 3) / summary_doubles;
        if (!Whole_In(following, 0, static_cast<double>(records)) || !Whole_In(count, 0, max_summaries)) {
            message = truncated + " (a summary record is damaged)";
            return nullptr;
        }
        for (int i = 0; i < static_cast<int>(count); ++i) {
            const unsigned char* s = rec + 24 + i * summary_doubles * 8;
            Spk_Segment seg;
            seg.start_et = Double_At(s, swap);
            seg.end_et = Double_At(s + 8, swap);
            seg.target = Int_At(s + 16, swap);
            seg.centre = Int_At(s + 20, swap);
            const int frame = Int_At(s + 24, swap);
            seg.type = Int_At(s + 28, swap);
            const std::int64_t begin = Int_At(s + 32, swap), end = Int_At(s + 36, swap);
            if (begin < 1 || end < begin) {
                message =
                    truncated + " (the addresses of a segment of " + Body_Text(seg.target) + " are damaged)";
                return nullptr;
            }
            if (end * 8 > file->size_) {
                message = truncated + " (a segment of " + Body_Text(seg.target) + " ends beyond its end)";
                return nullptr;
            }
            if (frame != j2000_frame || (seg.type != 2 && seg.type != 3)) continue;  // not read here
            const std::string damaged = quoted + " has a damaged segment of " + Body_Text(seg.target);
            unsigned char tail[32];
            if (end - begin + 1 < 4 || !Read_At(file->fd_, (end - 4) * 8, 32, tail)) {
                message = damaged;
                return nullptr;
            }
            seg.init_et = Double_At(tail, swap);
            seg.interval_s = Double_At(tail + 8, swap);
            const double rsize = Double_At(tail + 16, swap), n = Double_At(tail + 24, swap);
            const int per_coefficient = seg.type == 2 ? 3 : 6;
            const double words = static_cast<double>(end - begin + 1);
            const bool ok =
                std::isfinite(seg.start_et) && std::isfinite(seg.end_et) && seg.start_et <= seg.end_et &&
                std::isfinite(seg.init_et) && std::isfinite(seg.interval_s) && seg.interval_s > 0 &&
                Whole_In(rsize, 2 + per_coefficient, 2 + per_coefficient * max_coefficients) &&
                std::fmod(rsize - 2, per_coefficient) == 0 && Whole_In(n, 1, words) && n * rsize + 4 == words;
            if (!ok) {
                message = damaged;
                return nullptr;
            }
            seg.record_words = static_cast<std::int64_t>(rsize);
            seg.record_count = static_cast<std::int64_t>(n);
            seg.first_word = begin;
            file->segments_.push_back(seg);
        }
        next = static_cast<std::int64_t>(following);
    }
    if (file->segments_.empty()) {
        message = quoted + " has no segment of type 2 or 3 on the J2000 axes";
        return nullptr;
    }
    return file;
}

bool Spk_File::Read_Doubles(std::int64_t first_word, std::int64_t count, double* out) const {
    if (first_word < 1 || count < 0 || (first_word - 1 + count) * 8 > size_) return false;
    const std::size_t bytes = static_cast<std::size_t>(count) * 8;
    if (!Read_At(fd_, (first_word - 1) * 8, bytes, reinterpret_cast<unsigned char*>(out))) return false;
    if (big_endian_ != Host_Big_Endian())
        for (std::int64_t i = 0; i < count; ++i) Swap_Bytes(reinterpret_cast<unsigned char*>(out + i), 8);
    return true;
}

const Spk_Segment* Spk_File::Find(int target, double et) const {
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
        if (it->target == target && et >= it->start_et && et <= it->end_et) return &*it;
    return nullptr;
}

const Spk_Segment* Spk_File::Any(int target) const {
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
        if (it->target == target) return &*it;
    return nullptr;
}

bool Spk_File::Evaluate(const Spk_Segment& seg, double et, Spk_State& state, std::string& message,
                        Spk_Kept_Records::Record* kept) const {
    double index = std::floor((et - seg.init_et) / seg.interval_s);
    if (!(index >= 0)) index = 0;
    if (index > static_cast<double>(seg.record_count - 1)) index = static_cast<double>(seg.record_count - 1);
    const std::int64_t record_no = static_cast<std::int64_t>(index);
    double own[Spk_Kept_Records::max_words];
    double* const record = kept ? kept->words : own;
    if (kept == nullptr || kept->segment != &seg || kept->index != record_no) {
        if (kept) kept->segment = nullptr;  // until the read succeeds
        if (!Read_Doubles(seg.first_word + record_no * seg.record_words, seg.record_words, record)) {
            message = "the ephemeris file \"" + name_ + "\" cannot be read (a record of " +
                      Body_Text(seg.target) + ")";
            return false;
        }
        if (kept) {
            kept->segment = &seg;
            kept->index = record_no;
        }
    }
    // A record's centre and half-length are those of its place in the segment: INIT + (i + 1/2) INTLEN and
    // INTLEN / 2 (to a millionth of the interval); a record that says otherwise is damaged, not read.
    const double mid = record[0], radius = record[1];
    const double slack = 1e-6 * seg.interval_s;
    const double expected_mid = seg.init_et + (static_cast<double>(record_no) + 0.5) * seg.interval_s;
    const bool usable = radius > 0 && std::isfinite(radius) && std::isfinite(mid) &&
                        std::fabs(radius - seg.interval_s / 2) <= slack &&
                        std::fabs(mid - expected_mid) <= slack;
    const double tau = usable ? (et - mid) / radius : 0;
    if (!usable || !(std::fabs(tau) <= 1 + 1e-9)) {
        message = "the ephemeris file \"" + name_ + "\" has a damaged record of " + Body_Text(seg.target);
        return false;
    }
    const int n = static_cast<int>((seg.record_words - 2) / (seg.type == 2 ? 3 : 6));
    // Chebyshev polynomials T_k(tau) and their derivatives dT_k/dtau, by the recurrences.
    double t[static_cast<int>(max_coefficients)], dt[static_cast<int>(max_coefficients)];
    t[0] = 1;
    dt[0] = 0;
    if (n > 1) {
        t[1] = tau;
        dt[1] = 1;
    }
    for (int k = 2; k < n; ++k) {
        t[k] = 2 * tau * t[k - 1] - t[k - 2];
        dt[k] = 2 * t[k - 1] + 2 * tau * dt[k - 1] - dt[k - 2];
    }
    for (int c = 0; c < 3; ++c) {
        const double* coef = record + 2 + c * n;
        double p = 0, v = 0;
        for (int k = n - 1; k >= 0; --k) {  // smallest terms first
            p += coef[k] * t[k];
            v += coef[k] * dt[k];
        }
        if (seg.type == 3) {
            const double* vcoef = record + 2 + (3 + c) * n;
            v = 0;
            for (int k = n - 1; k >= 0; --k) v += vcoef[k] * t[k];
        } else {
            v /= radius;
        }
        if (!std::isfinite(p) || !std::isfinite(v)) {
            message = "the ephemeris file \"" + name_ + "\" has a damaged record of " + Body_Text(seg.target);
            return false;
        }
        state.pos[c] += p;
        state.vel[c] += v;
    }
    return true;
}

bool Spk_File::Barycentric_State(int target, double et, Spk_State& state, std::string& message,
                                 Spk_Kept_Records* kept) const {
    state = Spk_State{};
    int body = target;
    for (int link = 0; link < max_chain; ++link) {
        if (body == naif::solar_system_barycentre) return true;
        const Spk_Segment* seg = Find(body, et);
        if (seg == nullptr) {
            message = "the ephemeris file \"" + name_ + "\" has no segment of " + Body_Text(body) +
                      (Any(body) ? " for the moment" : "");
            return false;
        }
        Spk_Kept_Records::Record* record =
            kept != nullptr && link < Spk_Kept_Records::links ? &kept->record[link] : nullptr;
        if (!Evaluate(*seg, et, state, message, record)) return false;
        body = seg->centre;
    }
    message = "the ephemeris file \"" + name_ + "\" has no chain of centres from " + Body_Text(target) +
              " to the barycentre";
    return false;
}

bool Spk_File::Has_Body(int target) const {
    int body = target;
    for (int link = 0; link < max_chain; ++link) {
        if (body == naif::solar_system_barycentre) return true;
        const Spk_Segment* seg = Any(body);
        if (seg == nullptr) return false;
        body = seg->centre;
    }
    return false;
}

bool Spk_File::Body_Span(int target, double& first_et, double& last_et) const {
    first_et = -HUGE_VAL;
    last_et = HUGE_VAL;
    int body = target;
    for (int link = 0; link < max_chain; ++link) {
        if (body == naif::solar_system_barycentre) return first_et <= last_et;
        const Spk_Segment* latest = Any(body);
        if (latest == nullptr) return false;
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (const Spk_Segment& seg : segments_) {
            if (seg.target != body || seg.centre != latest->centre) continue;
            low = std::fmin(low, seg.start_et);
            high = std::fmax(high, seg.end_et);
        }
        first_et = std::fmax(first_et, low);
        last_et = std::fmin(last_et, high);
        body = latest->centre;
    }
    return false;
}

bool Spk_File::Covers(int target, double et) const {
    int body = target;
    for (int link = 0; link < max_chain; ++link) {
        if (body == naif::solar_system_barycentre) return true;
        const Spk_Segment* seg = Find(body, et);
        if (seg == nullptr) return false;
        body = seg->centre;
    }
    return false;
}
}  // namespace zorev::internal
