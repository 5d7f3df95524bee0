// The memory left to the process: the readers of the system's texts, the
// least of the limits, and the process limits read for real.
#include "platform/system/Memory.h"
#include "platform/storage/Lists.h"
#include "platform/system/SysUtils.h"
#include "search/Branch.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

}  // namespace

TEST(Memory, TheSystemsTextsAreReadInBytes)
{
    const std::string meminfo = "MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:   2048 kB\nSwapFree: 999999 kB\n";
    EXPECT_EQ(KilobyteField(meminfo, "MemAvailable"), std::optional<std::size_t>(2048 * 1024));
    EXPECT_EQ(KilobyteField(meminfo, "MemFree"), std::optional<std::size_t>(100 * 1024));
    EXPECT_EQ(KilobyteField(meminfo, "Mem"), std::nullopt);  // a prefix of a name is no name
    EXPECT_EQ(KilobyteField("VmSize:\t  12 kB\n", "VmSize"), std::optional<std::size_t>(12 * 1024));
    EXPECT_EQ(KilobyteField("", "VmSize"), std::nullopt);

    EXPECT_EQ(CgroupV2Path("12:memory:/old\n0::/user.slice/app.scope\n"), std::optional<std::string>("/user.slice/app.scope"));
    EXPECT_EQ(CgroupV2Path("4:memory:/v1/only\n"), std::nullopt);

    const std::string mountinfo =
        "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
        "41 31 0:38 /ns /sys/fs/cgroup/unified rw,relatime shared:9 - cgroup2 cgroup2 rw\n";
    const std::optional<CgroupMount> mount = CgroupV2Mount(mountinfo);
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->root, "/ns");
    EXPECT_EQ(mount->mountPoint, "/sys/fs/cgroup/unified");
    EXPECT_FALSE(CgroupV2Mount("35 31 0:32 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"));

    EXPECT_EQ(CgroupValue("536870912\n"), std::optional<std::size_t>(536870912));
    EXPECT_EQ(CgroupValue("max\n"), std::nullopt);
    EXPECT_EQ(CgroupValue(""), std::nullopt);
}

TEST(Memory, WhatIsLeftIsTheLeastThatAnyLimitLeaves)
{
    using Group = MemoryReadings::Group;
    struct Case {
        const char* name;
        MemoryReadings readings;
        std::size_t left;
    } cases[] = {
        {"nothing-known", {}, std::size_t{1} << 32},
        {"physical-only",
         {.addressSpaceLimit = std::nullopt, .addressSpaceUsed = 0, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {},
          .physicalAvailable = 900 * MiB},
         900 * MiB},
        {"address-space-below-physical",
         {.addressSpaceLimit = 1000 * MiB, .addressSpaceUsed = 700 * MiB, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {},
          .physicalAvailable = 900 * MiB},
         300 * MiB},
        {"address-space-used-up",
         {.addressSpaceLimit = 500 * MiB, .addressSpaceUsed = 700 * MiB, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {},
          .physicalAvailable = 900 * MiB},
         0},
        {"data-segment-least",
         {.addressSpaceLimit = 4000 * MiB, .addressSpaceUsed = 100 * MiB, .dataLimit = 300 * MiB, .dataUsed = 250 * MiB,
          .groups = {},
          .physicalAvailable = 900 * MiB},
         50 * MiB},
        {"cgroup-least",
         {.addressSpaceLimit = std::nullopt, .addressSpaceUsed = 0, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {Group{.max = 512 * MiB, .current = 400 * MiB}},
          .physicalAvailable = 900 * MiB},
         112 * MiB},
        {"parent-cgroup-least",
         {.addressSpaceLimit = std::nullopt, .addressSpaceUsed = 0, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {Group{.max = 512 * MiB, .current = 400 * MiB}, Group{.max = 2048 * MiB, .current = 2000 * MiB}},
          .physicalAvailable = 900 * MiB},
         48 * MiB},
        {"physical-least",
         {.addressSpaceLimit = 4000 * MiB, .addressSpaceUsed = 100 * MiB, .dataLimit = std::nullopt, .dataUsed = 0,
          .groups = {Group{.max = 4096 * MiB, .current = 1 * MiB}},
          .physicalAvailable = 20 * MiB},
         20 * MiB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeastAvailable(c.readings), c.left) << c.name;
}

// The limits of this very process, set for a moment: what is left follows
// each of them.
TEST(Memory, TheProcessLimitsBoundWhatIsLeft)
{
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        const MemoryReadings before = ReadMemoryReadings();
        const std::size_t used = resource == RLIMIT_AS ? before.addressSpaceUsed : before.dataUsed;
        rlimit saved{};
        ASSERT_EQ(getrlimit(resource, &saved), 0);
        rlimit capped = saved;
        capped.rlim_cur = used + 256 * MiB;
        if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < capped.rlim_cur)
            continue;  // already tighter than this test would make it
        ASSERT_EQ(setrlimit(resource, &capped), 0);
        const std::size_t left = AvailableMemoryBytes();
        ASSERT_EQ(setrlimit(resource, &saved), 0);
        // The use moves a little between the two readings.
        EXPECT_LE(left, 288 * MiB) << resource;
        EXPECT_GT(left, 128 * MiB) << resource;
    }
}

TEST(TListTest, CountsAndIndexesReachPastThirtyTwoBits)
{
    TList<int> list;
    list.AddNew(5);
    // An index that a 32-bit count would wrap to 0 is outside the list.
    EXPECT_TRUE(ThrowsWith<EListError>([&] { list[TListIndex{1} << 32]; }, "Indice de liste hors limites (4294967296)"));
    EXPECT_TRUE(ThrowsWith<EOutOfMemory>([&] { list.SetCapacity(INT64_MAX); }, "Mémoire insuffisante"));
    EXPECT_EQ(list.Count(), 1);
}

TEST(TListTest, RecordsKeepTheirPlaceAsTheListGrowsAndShrinksAcrossBlocks)
{
    // Blocks hold 16, 32, 64... records: go back and forth over their ends,
    // as a walk's path does, and past a capacity set ahead.
    TList<long long> list;
    std::vector<long long*> places;
    auto grow = [&](long long to) {
        while (list.Count() < to)
            places.push_back(list.AddNew(list.Count() * 7));
    };
    auto shrink = [&](long long to) {
        while (list.Count() > to) {
            list.DeleteLast();
            places.pop_back();
        }
    };
    grow(100);
    shrink(15);
    grow(49);
    shrink(47);
    grow(48);
    list.SetCapacity(5000);
    grow(3000);
    shrink(2);
    grow(200);
    for (long long i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list[i], places[static_cast<std::size_t>(i)]) << i;
        ASSERT_EQ(*list[i], i * 7) << i;
    }
    // Read in order from any first index, the same records at the same places
    // (the list shrank, so its last block is not the one it fills).
    for (const long long first : {0LL, 1LL, 15LL, 16LL, 47LL, 48LL, 111LL, 199LL, 200LL, 201LL, -3LL}) {
        long long index = std::max(first, 0LL);
        list.ForEachFrom(first, [&](long long& record) {
            ASSERT_EQ(&record, places[static_cast<std::size_t>(index)]) << first << ": " << index;
            ++index;
        });
        EXPECT_EQ(index, std::max<long long>(list.Count(), first)) << first;
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(*list.AddNew(3), 3);

    // Past the blocks that double, where blocks stay at their largest, and
    // found from every block, the last one first.
    TList<std::uint8_t> bytes;
    for (int i = 0; i < 3'300'000; ++i)
        bytes.AddNew(static_cast<std::uint8_t>(i % 251));
    for (long long i = bytes.Count() - 1; i >= 0; i -= 997)
        ASSERT_EQ(*bytes[i], i % 251) << i;
    for (long long i : {0LL, 15LL, 16LL, 1'048'559LL, 1'048'560LL, 2'097'135LL, 2'097'136LL, 3'299'999LL})
        ASSERT_EQ(*bytes[i], i % 251) << i;
    long long next = 2'097'135;
    bytes.ForEachFrom(next, [&](std::uint8_t byte) {
        if (byte != next % 251)
            FAIL() << next;
        ++next;
    });
    EXPECT_EQ(next, bytes.Count());
}

TEST(TBranchTest, HoldsACopyOfThePathWithCheckedAccess)
{
    TList<PathStep> path;
    path.AddNew(PathStep{.from = 1, .to = 2});
    path.AddNew(PathStep{.from = 2, .to = -3});
    TBranchList branches;
    const TBranch& branch = *branches.AddNew(path);
    path.Clear();  // the branch keeps its own copies
    ASSERT_EQ(branch.Count(), 2);
    EXPECT_EQ(branch[0]->from, 1);
    EXPECT_EQ(branch[1]->to, -3);
    EXPECT_TRUE(ThrowsWith<EListError>([&] { branch[2]; }, "Indice de liste hors limites (2)"));
    EXPECT_TRUE(ThrowsWith<EListError>([&] { branch[-1]; }, "Indice de liste hors limites (-1)"));
    EXPECT_EQ(branches.AddNew(path)->Count(), 0);
    // Steps that do not follow each other are kept as pairs.
    path.AddNew(PathStep{.from = 4, .to = 5});
    path.AddNew(PathStep{.from = 7, .to = 4});
    const TBranch& pairs = *branches.AddNew(path);
    EXPECT_EQ(pairs[1]->from, 7);
    EXPECT_EQ(pairs[1]->to, 4);
    // Read in order from a first step, chained or kept as pairs alike.
    using Steps = std::vector<std::pair<int, int>>;
    const std::pair<const TBranch*, Steps> reads[] = {{&branch, {{2, -3}}}, {&pairs, {{7, 4}}}};
    for (const auto& [read, expected] : reads) {
        Steps steps;
        read->ForEachFrom(1, [&steps](const PathStep& step) { steps.emplace_back(step.from, step.to); });
        EXPECT_EQ(steps, expected);
    }
    EXPECT_EQ(branch[1]->from, 2);  // the first branch is untouched by the later ones
}
