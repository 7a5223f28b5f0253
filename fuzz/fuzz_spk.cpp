// libFuzzer target: the SPK reader on any bytes (seeds: excerpts of a real DE405 file in both byte orders,
// which the fuzzer mutates and truncates). The input is written to an anonymous file and opened by its
// path, as the program opens a user's file; whatever it holds, Open and every state asked of an opened file
// end with a result or a message, and a state given as found is finite.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sources/spk.h"

using namespace zorev::internal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = memfd_create("zorev_fuzz_spk", MFD_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    std::string message;
    auto file = Open_Spk_File(path, message);
    if (!file && message.empty()) {
        std::printf("zorev fuzz: a refused file without a message\n");
        std::abort();
    }
    if (file) {
        std::size_t asked = 0;
        for (const Spk_Segment& seg : file->Segments()) {
            if (++asked > 32) break;
            const double span = seg.end_et - seg.start_et;
            for (double f : {-0.1, 0.0, 0.3, 0.5, 1.0, 1.1}) {
                Spk_State state;
                const double et = seg.start_et + f * span;
                if (!file->Barycentric_State(seg.target, et, state, message)) continue;
                for (int k = 0; k < 3; ++k) {
                    if (!std::isfinite(state.pos[k]) || !std::isfinite(state.vel[k])) {
                        std::printf("zorev fuzz: a state given as found is not finite\n");
                        std::abort();
                    }
                }
            }
            double first, last;
            file->Body_Span(seg.target, first, last);
            file->Covers(seg.target, seg.start_et);
        }
    }
    file.reset();
    close(fd);
    return 0;
}
