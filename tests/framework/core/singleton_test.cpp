/*
 * Creates, replaces and destroys a singleton whose type numbers its instances, then checks that a
 * second host starts without one.
 */
#include "framework/core/singleton.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

class Record {
  public:
    int serial = 0;

  private:
    friend class Singleton<Record>;
    Record() { serial = ++made; }
    static inline int made = 0;
};

TEST(SingletonTest, CreateReplacesInstanceNeverCreatesAndHostsStartEmpty) {
    {
        engine::TestHost host;
        EXPECT_EQ(Singleton<Record>::Instance(), nullptr);
        Record& first = Singleton<Record>::Create();
        EXPECT_EQ(Singleton<Record>::Instance(), &first);
        // Read before the next Create, which replaces the object that first refers to.
        const int firstSerial = first.serial;
        EXPECT_EQ(Singleton<Record>::Create().serial, firstSerial + 1);
        Singleton<Record>::Destroy();
        EXPECT_EQ(Singleton<Record>::Instance(), nullptr);
        // This instance is still alive when the host's scope ends, so the null below is not the
        // work of Destroy.
        Singleton<Record>::Create();
    }
    engine::TestHost next;
    EXPECT_EQ(Singleton<Record>::Instance(), nullptr);
}

}  // namespace
