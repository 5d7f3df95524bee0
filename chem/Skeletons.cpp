#include "chem/Hydrocarbon.h"
#include "chem/Text.h"

#include <algorithm>

namespace chem {
namespace {

std::string BondName(const std::pair<std::int64_t, std::int64_t>& bond)
{
    return std::to_string(bond.first) + "-" + std::to_string(bond.second);
}

}  // namespace

std::string HydrocarbonProblem(const Skeleton& skeleton)
{
    const auto& bonds = skeleton.bonds;
    if (skeleton.carbons < 1 && bonds.empty())
        return "Le squelette ne contient aucun carbone.";
    for (const auto& bond : bonds) {
        if (bond.first < 1 || bond.second < 1)
            return "La liaison " + BondName(bond) + " nomme le carbone " +
                   std::to_string(std::min(bond.first, bond.second)) +
                   " : les carbones sont numérotés à partir de 1.";
        if (bond.first == bond.second)
            return "Le carbone " + std::to_string(bond.first) + " est lié à lui-même (liaison " + BondName(bond) + ").";
    }
    // Sorting finds the repeats: each bond with its place, in either order
    // of its carbons, and the first repeat of the skeleton's order named.
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::size_t>> sorted;
    sorted.reserve(bonds.size());
    for (std::size_t i = 0; i < bonds.size(); ++i)
        sorted.push_back({{std::min(bonds[i].first, bonds[i].second), std::max(bonds[i].first, bonds[i].second)}, i});
    std::sort(sorted.begin(), sorted.end());
    std::size_t repeat = bonds.size();
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].first == sorted[i - 1].first)
            repeat = std::min(repeat, sorted[i].second);
    if (repeat < bonds.size())
        return "La liaison " + BondName(bonds[repeat]) + " est donnée deux fois.";
    // The ends of every bond, sorted, give each carbon's count of bonds; the
    // carbon named is the one whose fifth bond comes first.
    std::vector<std::int64_t> ends;
    ends.reserve(2 * bonds.size());
    for (const auto& bond : bonds) {
        ends.push_back(bond.first);
        ends.push_back(bond.second);
    }
    std::sort(ends.begin(), ends.end());
    std::vector<std::pair<std::int64_t, std::size_t>> crowded;  // carbon, its bonds
    for (std::size_t i = 0; i < ends.size();) {
        std::size_t j = i;
        while (j < ends.size() && ends[j] == ends[i])
            ++j;
        if (j - i > 4)
            crowded.push_back({ends[i], j - i});
        i = j;
    }
    if (crowded.empty())
        return {};
    std::vector<std::pair<std::int64_t, std::size_t>> seen;  // carbon, its bonds so far
    for (const auto& [carbon, count] : crowded)
        seen.push_back({carbon, 0});
    for (const auto& bond : bonds)
        for (const std::int64_t end : {bond.first, bond.second}) {
            const auto at = std::lower_bound(seen.begin(), seen.end(), std::make_pair(end, std::size_t{0}),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (at != seen.end() && at->first == end && ++at->second == 5)
                return "Le carbone " + std::to_string(end) + " a " +
                       std::to_string(crowded[static_cast<std::size_t>(at - seen.begin())].second) +
                       " liaisons : un carbone en a au plus quatre.";
        }
    return {};
}

namespace detail {

Hydrocarbon HydrocarbonOf(const Skeleton& skeleton)
{
    Hydrocarbon hydrocarbon;
    hydrocarbon.problem = HydrocarbonProblem(skeleton);
    if (!hydrocarbon.problem.empty())
        return hydrocarbon;
    if (skeleton.carbons > kSkeletonLimit) {
        hydrocarbon.problem = "Le squelette a " + text::Number(skeleton.carbons) +
                              " carbones : un fichier de molécule en prend au plus " + text::Number(kSkeletonLimit) + ".";
        return hydrocarbon;
    }
    for (const auto& bond : skeleton.bonds)
        if (std::max(bond.first, bond.second) > kSkeletonLimit) {
            hydrocarbon.problem = "La liaison " + BondName(bond) + " nomme le carbone " +
                                  std::to_string(std::max(bond.first, bond.second)) +
                                  " : un fichier de molécule prend les carbones 1 à " + text::Number(kSkeletonLimit) + ".";
            return hydrocarbon;
        }
    // Every number is at most the limit: a table by number is as large as
    // the skeleton may be, and finds each bond's atoms at once.
    std::int64_t largest = std::max<std::int64_t>(skeleton.carbons, 0);
    for (const auto& bond : skeleton.bonds)
        largest = std::max({largest, bond.first, bond.second});
    std::vector<std::uint32_t> index(static_cast<std::size_t>(largest) + 1, 0);
    for (std::int64_t n = 1; n <= skeleton.carbons; ++n)
        index[static_cast<std::size_t>(n)] = 1;
    for (const auto& bond : skeleton.bonds)
        index[static_cast<std::size_t>(bond.first)] = index[static_cast<std::size_t>(bond.second)] = 1;
    for (std::size_t n = 1; n < index.size(); ++n)
        if (index[n]) {
            index[n] = static_cast<std::uint32_t>(hydrocarbon.numbers.size());
            hydrocarbon.numbers.push_back(static_cast<std::int64_t>(n));
        }
    hydrocarbon.bonds.reserve(skeleton.bonds.size());
    for (const auto& bond : skeleton.bonds)
        hydrocarbon.bonds.emplace_back(index[static_cast<std::size_t>(bond.first)],
                                       index[static_cast<std::size_t>(bond.second)]);
    return hydrocarbon;
}

}  // namespace detail
}  // namespace chem
