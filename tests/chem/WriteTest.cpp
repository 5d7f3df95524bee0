// The skeleton written as a hydrocarbon: read back, it is the same skeleton
// with the same numbers; MOL switches to V3000 where V2000's columns end;
// the points given are the points written, y upward; CML is well-formed XML
// with every atom; the canonical SMILES and the layout.
#include "ChemTest.h"
#include "tests/NamedRows.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>

namespace chem {
namespace {

struct RoundTripRow {
    const char* name;
    Skeleton skeleton;
    std::int64_t carbonsRead;  // the largest number: a file has no other count
};

void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.name;
}

const RoundTripRow kRoundTrips[] = {
    {"methane", {1, {}}, 1},
    {"chain", Chain(6), 6},
    {"branches_numbered_out_of_order", {6, {{3, 1}, {1, 2}, {2, 4}, {5, 2}, {5, 6}}}, 6},
    {"quaternary_carbon", {5, {{1, 2}, {3, 1}, {1, 4}, {5, 1}}}, 5},
    {"fused_rings", {10, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {5, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}}}, 10},
    {"pieces_and_lone_carbons", {7, {{1, 2}, {4, 5}, {5, 6}}}, 7},
    {"numbers_past_the_count", {2, {{1, 2}, {2, 9}, {9, 5}}}, 9},
    {"number_past_v2000_columns", {1, {{1, 1000}}}, 1000},
    {"ring_system_past_its_canonical_limit", Ladder(kCanonicalRingSystemLimit / 2 + 1), kCanonicalRingSystemLimit + 2},
    {"ladder_past_the_canonical_limit", Ladder(kCanonicalSmilesLimit / 2 + 1), kCanonicalSmilesLimit + 2},
    {"tree_past_the_canonical_limit", RandomTree(kCanonicalSmilesLimit + 1, 7), kCanonicalSmilesLimit + 1},
};

struct Trip {
    WriteFormat write;
    Format read;
};

class RoundTripTest : public testing::TestWithParam<RoundTripRow> {
protected:
    ReadResult WrittenAndRead(Trip trip)
    {
        const WriteResult written = WriteSkeleton(GetParam().skeleton, trip.write);
        EXPECT_TRUE(written.written) << written.error;
        EXPECT_EQ(written.error, "");
        const ReadResult read = ReadMolecule(written.text, trip.read);
        EXPECT_TRUE(read.read) << read.error;
        EXPECT_TRUE(read.report.numberedByMaps);
        EXPECT_EQ(read.report.hydrogens + read.report.otherAtoms + read.report.multipleBonds, 0);
        EXPECT_EQ(read.skeleton.carbons, GetParam().carbonsRead);
        return read;
    }
};

TEST_P(RoundTripTest, MolAndSdfGiveBackTheSameBondsInTheSameOrder)
{
    for (const Trip trip : {Trip{WriteFormat::MolBlock, Format::MolBlock}, Trip{WriteFormat::Sdf, Format::Sdf}})
        EXPECT_EQ(WrittenAndRead(trip).skeleton.bonds, GetParam().skeleton.bonds) << static_cast<int>(trip.write);
}

TEST_P(RoundTripTest, SmilesGivesBackTheSameBonds)
{
    const auto unordered = [](const Skeleton& skeleton) {
        std::set<std::pair<std::int64_t, std::int64_t>> bonds;
        for (const auto& [a, b] : skeleton.bonds)
            bonds.insert({std::min(a, b), std::max(a, b)});
        return bonds;
    };
    const ReadResult read = WrittenAndRead({WriteFormat::Smiles, Format::Smiles});
    EXPECT_EQ(read.skeleton.bonds.size(), GetParam().skeleton.bonds.size());
    EXPECT_EQ(unordered(read.skeleton), unordered(GetParam().skeleton));
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundTripTest, testing::ValuesIn(kRoundTrips), RowName<RoundTripRow>);

// Canonical: the order the bonds are given in, and their carbons' order,
// change nothing of the text.
TEST(WriteTest, SmilesIsCanonicalWithTheNumbersAsMaps)
{
    const std::string isobutane = WriteSkeleton({4, {{1, 2}, {1, 3}, {1, 4}}}, WriteFormat::Smiles).text;
    EXPECT_EQ(isobutane, "[CH:1]([CH3:2])([CH3:3])[CH3:4]\n");
    EXPECT_EQ(WriteSkeleton({4, {{4, 1}, {3, 1}, {2, 1}}}, WriteFormat::Smiles).text, isobutane);
    const std::string ring = WriteSkeleton({5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}}}, WriteFormat::Smiles).text;
    EXPECT_EQ(WriteSkeleton({5, {{3, 4}, {1, 5}, {3, 2}, {5, 4}, {2, 1}}}, WriteFormat::Smiles).text, ring);
}

TEST(WriteTest, SmilesPastTheCanonicalLimitFollowsTheNumbers)
{
    Skeleton skeleton = Chain(kCanonicalSmilesLimit + 1);
    std::reverse(skeleton.bonds.begin(), skeleton.bonds.end());
    const std::string text = WriteSkeleton(skeleton, WriteFormat::Smiles).text;
    EXPECT_EQ(text.substr(0, 24), "[CH3:1][CH2:2][CH2:3][CH");
    EXPECT_EQ(text.substr(text.size() - 23), "[CH2:10000][CH3:10001]\n");
}

std::string CountsLine(const std::string& block)
{
    std::istringstream lines(block);
    std::string line;
    for (int i = 0; i < 4; ++i)
        std::getline(lines, line);
    return line;
}

TEST(WriteTest, MolIsV2000UpTo999AtomsAndNumbersThenV3000)
{
    EXPECT_EQ(CountsLine(WriteSkeleton(Chain(999), WriteFormat::MolBlock).text),
              "999998  0  0  0  0  0  0  0  0999 V2000");
    EXPECT_EQ(CountsLine(WriteSkeleton(Chain(1000), WriteFormat::MolBlock).text),
              "  0  0  0  0  0  0  0  0  0  0999 V3000");
    EXPECT_EQ(CountsLine(WriteSkeleton({2, {{1, 999}}}, WriteFormat::Sdf).text),
              "  3  1  0  0  0  0  0  0  0  0999 V2000");
    EXPECT_EQ(CountsLine(WriteSkeleton({2, {{1, 1000}}}, WriteFormat::Sdf).text),
              "  0  0  0  0  0  0  0  0  0  0999 V3000");
}

// Each atom's x and y as a V2000 block writes them, in atom order.
std::vector<Point> V2000Points(const std::string& block)
{
    std::istringstream lines(block);
    std::string line;
    for (int i = 0; i < 4; ++i)
        std::getline(lines, line);
    const int atoms = std::stoi(line.substr(0, 3));
    std::vector<Point> points;
    for (int i = 0; i < atoms && std::getline(lines, line); ++i)
        points.push_back({std::stod(line.substr(0, 10)), std::stod(line.substr(10, 10))});
    return points;
}

void ExpectPoints(const std::vector<Point>& got, const std::vector<Point>& expected, double within)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, within) << "atom " << i + 1;
        EXPECT_NEAR(got[i].y, expected[i].y, within) << "atom " << i + 1;
    }
}

TEST(WriteTest, KeepsThePointsGivenByCarbonNumberWithYUpward)
{
    // Carbon 3 past the points given stays at the origin.
    const Skeleton skeleton{3, {{2, 1}, {2, 3}}};
    const std::vector<Point> at{{99, 99}, {-1.5, 0}, {0, 3}};
    for (const WriteFormat format : {WriteFormat::MolBlock, WriteFormat::Sdf})
        ExpectPoints(V2000Points(WriteSkeleton(skeleton, format, &at).text), {{-1.5, 0}, {0, 3}, {0, 0}}, 1e-4);
}

TEST(WriteTest, WithoutPointsLaysTheSkeletonOutWhenSmallElseAllAtTheOrigin)
{
    const Skeleton small{5, {{1, 2}, {2, 3}, {3, 4}, {2, 5}}};
    std::vector<Point> laidOut;
    for (const auto& [number, point] : DepictSkeleton(small).points)
        laidOut.push_back(point);
    ExpectPoints(V2000Points(WriteSkeleton(small, WriteFormat::MolBlock).text), laidOut, 1e-4);

    const std::string large = WriteSkeleton(Chain(kDepictionLimit + 1), WriteFormat::MolBlock).text;
    EXPECT_EQ(large.find("M  V30 1 C 0.000000 0.000000 0.000000 1\n") != std::string::npos, true);
    EXPECT_EQ(large.find("M  V30 1001 C 0.000000 0.000000 0.000000 1001\n") != std::string::npos, true);
}

TEST(WriteTest, CmlIsWellFormedWithEveryAtomItsHydrogensAndEveryBond)
{
    const Skeleton skeleton{6, {{1, 2}, {2, 3}, {2, 4}, {4, 5}, {5, 6}, {6, 4}}};
    const std::vector<Point> at{{}, {0, 0}, {1.5, 0}, {3, 1.5}, {1.5, 1.5}, {1.5, 3}, {0, 3}};
    const WriteResult written = WriteSkeleton(skeleton, WriteFormat::Cml, &at);
    ASSERT_TRUE(written.written) << written.error;
    boost::property_tree::ptree cml;
    std::istringstream in(written.text);
    ASSERT_NO_THROW(boost::property_tree::read_xml(in, cml)) << written.text;
    const auto& molecule = cml.get_child("cml.molecule");
    std::vector<int> hydrogens;
    std::vector<Point> points;
    for (const auto& [tag, atom] : molecule.get_child("atomArray")) {
        if (tag != "atom")
            continue;
        EXPECT_EQ(atom.get<std::string>("<xmlattr>.elementType"), "C");
        // Read as text: Boost's own conversions to numbers warn under GCC 12.
        hydrogens.push_back(std::stoi(atom.get<std::string>("<xmlattr>.hydrogenCount")));
        points.push_back({std::stod(atom.get<std::string>("<xmlattr>.x2")), std::stod(atom.get<std::string>("<xmlattr>.y2"))});
    }
    EXPECT_EQ(hydrogens, (std::vector<int>{3, 1, 3, 1, 2, 2}));
    ExpectPoints(points, {at.begin() + 1, at.end()}, 1e-6);
    std::size_t bonds = 0;
    for (const auto& [tag, bond] : molecule.get_child("bondArray"))
        bonds += tag == "bond" && bond.get<std::string>("<xmlattr>.order") == "S";
    EXPECT_EQ(bonds, skeleton.bonds.size());
}

TEST(CanonicalSmilesTest, TheSameForEveryNumberingOfASkeleton)
{
    const Skeleton isobutane{4, {{1, 2}, {1, 3}, {1, 4}}};
    const Skeleton renumbered{4, {{4, 3}, {2, 4}, {4, 1}}};
    EXPECT_EQ(CanonicalSmiles(isobutane).smiles, "CC(C)C");
    EXPECT_EQ(CanonicalSmiles(renumbered).smiles, "CC(C)C");
    EXPECT_EQ(CanonicalSmiles({6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}}).smiles, "C1CCCCC1");
    EXPECT_EQ(CanonicalSmiles({3, {{1, 2}}}).smiles, "C.CC");
    const SmilesResult methane = CanonicalSmiles({1, {}});
    EXPECT_TRUE(methane.made);
    EXPECT_EQ(methane.smiles, "C");
    EXPECT_EQ(methane.error, "");
}

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(DepictionTest, EveryCarbonInOrderBondsOfOneLengthNothingOnTopOfAnything)
{
    // The 11-carbon example of the window, whose grid drawing writes 11 over 9.
    const Skeleton example{11, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 8}, {5, 6}, {6, 7}, {6, 9}, {8, 10}, {10, 11}}};
    const Skeleton rings{9, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {4, 7}, {7, 8}, {8, 9}, {9, 4}}};
    for (const Skeleton& skeleton : {example, rings}) {
        const Depiction depiction = DepictSkeleton(skeleton);
        ASSERT_TRUE(depiction.made) << depiction.error;
        ASSERT_EQ(depiction.points.size(), static_cast<std::size_t>(skeleton.carbons));
        std::vector<Point> at(depiction.points.size() + 1);
        for (std::size_t i = 0; i < depiction.points.size(); ++i) {
            EXPECT_EQ(depiction.points[i].first, static_cast<std::int64_t>(i) + 1);
            at[i + 1] = depiction.points[i].second;
        }
        for (const auto& [a, b] : skeleton.bonds)
            EXPECT_NEAR(Distance(at[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(b)]), 1.5, 0.05)
                << a << "-" << b;
        for (std::size_t a = 1; a < at.size(); ++a)
            for (std::size_t b = a + 1; b < at.size(); ++b)
                EXPECT_GT(Distance(at[a], at[b]), 1.0) << a << " and " << b;
    }
}

TEST(DepictionTest, CarbonsPastTheCountAreLaidOutTooInIncreasingOrder)
{
    const Depiction depiction = DepictSkeleton({2, {{1, 7}, {7, 4}}});
    ASSERT_TRUE(depiction.made) << depiction.error;
    std::vector<std::int64_t> numbers;
    for (const auto& [number, point] : depiction.points)
        numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 4, 7}));
}

}  // namespace
}  // namespace chem
