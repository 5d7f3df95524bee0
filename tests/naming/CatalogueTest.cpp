// Every small skeleton gets a name, and no two get the same one: a wrong
// name would, sooner or later, be the name of another skeleton.
#include "Skeletons.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(Catalogue, HasEveryTreeUpToTwelveCarbons)
{
    std::map<std::uint32_t, std::size_t> trees;
    for (const naming_test::Skeleton& s : naming_test::AllSkeletons(12, 0))
        ++trees[s.carbons];
    const std::map<std::uint32_t, std::size_t> known = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 5},
                                                        {7, 9}, {8, 18}, {9, 35}, {10, 75}, {11, 159}, {12, 355}};
    EXPECT_EQ(trees, known);
}

TEST(Catalogue, NamesEverySkeletonDistinctly)
{
    std::set<std::string> english, french;
    std::size_t count = 0;
    for (const naming_test::Skeleton& s : naming_test::AllSkeletons(12, 9)) {
        const naming_test::Names names = naming_test::NameOf(s);
        ASSERT_FALSE(names.english.empty()) << naming_test::CanonicalForm(s);
        EXPECT_TRUE(english.insert(names.english).second) << names.english;
        EXPECT_TRUE(french.insert(names.french).second) << names.french;
        ++count;
    }
    EXPECT_GT(count, 664u);
}

}  // namespace
