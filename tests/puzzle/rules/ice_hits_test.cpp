#include <gtest/gtest.h>

#include "puzzle/rules/ice_hits.hpp"

namespace {

TEST(IceHits, TapsCloserThanTheDebounceCountOnce) {
    struct Case {
        float now;
        float last;
        bool accepted;
    };
    const Case cases[] = {
        {0.29f, 0.0f, false},  // the first tap of a fresh world waits out the debounce too
        {0.3f, 0.0f, true},   {5.0f, 4.8f, false}, {5.1f, 4.8f, true}, {5.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IceHitAccepted(c.now, c.last), c.accepted) << c.now << " after " << c.last;
    }
}

TEST(IceHits, EachHitShowsTheNextPictureAndTheFourthBreaksTheIce) {
    struct Case {
        int hits;
        int pictures;
        int index;
        bool broken;
    };
    const Case cases[] = {
        {0, 4, 0, false},
        {1, 4, 1, false},
        {2, 4, 2, false},
        {3, 4, 3, false},
        // The last picture stays for any further hit.
        {4, 4, 3, true},
        {7, 4, 3, true},
        // Fewer pictures: the index is held to the last one.
        {2, 2, 1, false},
        {3, 1, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IcePictureIndex(c.hits, c.pictures), c.index) << c.hits << " of " << c.pictures;
        EXPECT_EQ(IceBroken(c.hits), c.broken) << c.hits;
    }
}

}  // namespace
