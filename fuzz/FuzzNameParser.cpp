// Fuzz target: the name reader. Any bytes give a refusal or a skeleton, never
// a crash. A refusal says why in both languages; a skeleton is well formed
// (carbons 1 to n, connected, one ring at most, four bonds a carbon at most);
// and the namer's preferred name of it, English or French, reads back to a
// skeleton the namer gives that same name, so the reader and the namer agree.
#include "naming/NameParser.h"
#include "naming/Namer.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <set>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckWellFormed(const ParsedName& parsed)
{
    const std::uint32_t n = parsed.carbons;
    Check(n >= 1 && (parsed.bonds.size() + 1 == n || parsed.bonds.size() == n));
    std::vector<std::uint32_t> degree(n + 1, 0), root(n + 1);
    std::iota(root.begin(), root.end(), 0u);
    const auto find = [&](std::uint32_t v) {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::uint32_t pieces = n;
    for (const auto& [a, b] : parsed.bonds) {
        Check(a >= 1 && a <= n && b >= 1 && b <= n && a != b);
        Check(seen.insert({std::min(a, b), std::max(a, b)}).second);
        Check(++degree[a] <= 4 && ++degree[b] <= 4);
        if (find(a) != find(b)) {
            root[find(a)] = find(b);
            --pieces;
        }
    }
    Check(pieces == 1);
}

// The namer's name of a built skeleton; a lone carbon has no bond to give it.
std::string EnglishName(const ParsedName& parsed)
{
    if (parsed.carbons == 1)
        return "methane";
    const SkeletonName name = NameSkeleton(parsed.bonds, parsed.carbons);
    return name.named ? name.english.name : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedName parsed = ParseName(text);
    if (!parsed.read) {
        Check(!parsed.english.empty() && !parsed.french.empty() && parsed.bonds.empty() && parsed.carbons == 0);
        return 0;
    }
    CheckWellFormed(parsed);
    // Naming costs more than reading: the round trip on skeletons of a few hundred carbons.
    if (parsed.carbons > 400)
        return 0;
    const NameReading reading = ReadName(text);
    Check(reading.parsed.read && reading.parsed.bonds == parsed.bonds);
    if (!reading.name.named) {
        Check(!reading.preferred && !reading.englishRemark.empty());
        return 0;
    }
    Check(reading.preferred == reading.englishRule.empty() && reading.preferred == reading.frenchRemark.empty());
    const ParsedName english = ParseName(reading.name.english.name);
    const ParsedName french = ParseName(reading.name.french.name);
    Check(english.read && french.read && english.bonds == french.bonds && english.carbons == french.carbons);
    Check(EnglishName(english) == reading.name.english.name);
    return 0;
}
