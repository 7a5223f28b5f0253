#pragma once
// What the library's entry points share: the opened file of an Ephemeris, the observer's ranges, the precise
// mode's own inputs and the status of a failed computation.
#include <memory>
#include <string>

#include "base/status.h"
#include "context/context.h"
#include "sources/precise_places.h"
#include "zorev/zorev.h"

// The opened file of an Ephemeris: the precise mode's source, never changed after opening.
struct zorev::Ephemeris::Opened {
    std::unique_ptr<zorev::internal::Precise_Source> source;
};

namespace zorev::internal {

// Whether the observer's values lie in their ranges: longitude -360..360, latitude -90..90 degrees,
// pressure ratio 0..2, temperature -100..100 C, humidity 0..100 % (false for a NaN).
bool Observer_In_Range(const zorev::Observer& obs);
// Whether the precise mode's own inputs lie in their ranges: |DUT1| < 0.9 s, the height above the
// ellipsoid -12000..100000 m (both open; false for a NaN).
bool Precise_Inputs_In_Range(double dut1_seconds, double height_m);
// The message of an Ephemeris that did not open: its own, or a general one.
std::string Not_Opened_Message(const zorev::Ephemeris& ephemeris);

// Runs compute, which adds to a result; an internal failure becomes the status of the entry point:
// Internal_Limit (an angle beyond the reductions' range), or Ephemeris_Unusable with the file's reason in
// message (a state the file could not give). Returned: Ok when compute ran through. The caller drops what
// a failed compute added.
template <class Compute>
zorev::Status Status_Of_Run(std::string& message, const Compute& compute) {
    try {
        compute();
    } catch (const Internal_Limit&) {
        return zorev::Status::Internal_Limit;
    } catch (const Ephemeris_Failure& failure) {
        message = failure.message;
        return zorev::Status::Ephemeris_Unusable;
    }
    return zorev::Status::Ok;
}
}  // namespace zorev::internal
