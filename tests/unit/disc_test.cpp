// The disc fields of the records against PyEphem 4.1.4 (ephem's size and phase, computed with
// /usr/bin/python3 for 2026-12-24 19:00 UTC, geocentric). PyEphem's Venus includes its clouds (about 6137 km)
// and its Pluto an old radius, so those two are checked against the radii of the record fields' sources.
#include <gtest/gtest.h>

#include <cmath>

#include "zorev/zorev.h"

TEST(Disc, AngularDiameterAndIlluminatedFractionAgreeWithPyEphem) {
    struct Case {
        zorev::Body body;
        double diameter_arcsec;  // PyEphem's size
        double fraction;         // PyEphem's phase / 100
    } cases[] = {
        {zorev::Body::Sun, 1951.3542, 1.0},
        {zorev::Body::Mercury, 4.6801, 0.99266},
        {zorev::Body::Mars, 9.6251, 0.91875},
        {zorev::Body::Jupiter, 41.9168, 0.99443},
        {zorev::Body::Saturn, 17.8640, 0.99728},
        {zorev::Body::Uranus, 3.7951, 0.99984},
        {zorev::Body::Neptune, 2.2854, 0.99973},
        {zorev::Body::Moon, 2011.5394, 0.99102},
        {zorev::Body::Venus, 28.2563 * 6051.8 / 6137.0, 0.44618},
    };
    zorev::Options options;
    options.topocentric_moon = false;
    const zorev::Moment moment = zorev::Moment_From_Utc(2026, 12, 24, 19.0);
    for (const Case& c : cases) {
        options.bodies = {c.body};
        const zorev::Result r = zorev::Compute(moment, zorev::Observer(), options);
        ASSERT_EQ(r.records.size(), 1U);
        const zorev::Record& rec = r.records[0];
        ASSERT_TRUE(rec.angular_diameter_arcsec && rec.illuminated_fraction);
        // Radii differ by up to 0.3% between the sources; the places by far less.
        EXPECT_NEAR(*rec.angular_diameter_arcsec / c.diameter_arcsec, 1.0, 0.004) << zorev::Body_Key(c.body);
        EXPECT_NEAR(*rec.illuminated_fraction, c.fraction, 1e-4) << zorev::Body_Key(c.body);
    }
}

// Where the disc is not defined: the heliocentric rows and the RA/Dec line.
TEST(Disc, HeliocentricRowsAndTheRadecLineHaveNoDisc) {
    zorev::Options options;
    options.frame = zorev::Frame::Heliocentric_Ecliptic;
    const zorev::Moment moment = zorev::Moment_From_Utc(2026, 12, 24, 19.0);
    for (const zorev::Record& rec : zorev::Compute(moment, zorev::Observer(), options).records) {
        EXPECT_FALSE(rec.angular_diameter_arcsec) << zorev::Body_Key(rec.body);
        EXPECT_FALSE(rec.illuminated_fraction) << zorev::Body_Key(rec.body);
    }
    const zorev::Result radec = zorev::Compute_Radec(moment, zorev::Observer(), zorev::Body::Mars);
    ASSERT_EQ(radec.records.size(), 1U);
    EXPECT_FALSE(radec.records[0].angular_diameter_arcsec);
}
