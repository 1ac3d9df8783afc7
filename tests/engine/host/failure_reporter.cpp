// Linked into every test program: a fault of the game that a test host finds (a call by name
// that found no method) fails the test in which it happened.
#include <string>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

const bool kInstalled = [] {
    engine::TestHost::set_failure_reporter(
        [](std::string_view fault) { ADD_FAILURE() << std::string(fault); });
    return true;
}();

}  // namespace
