// A SMILES of the skeleton written here rather than by RDKit, for skeletons
// past the canonical limit: RDKit's writer takes seconds and more than a
// gigabyte for 10^5 carbons, and this one, which follows the carbons' numbers
// instead of a canonical order, is linear. Each carbon is written bracketed
// with its hydrogens and its number, as RDKit writes a numbered atom.
#include "chem/Hydrocarbon.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace chem::detail {
namespace {

std::string RingDigit(std::uint32_t digit)
{
    if (digit < 10)
        return std::to_string(digit);
    if (digit < 100)
        return "%" + std::to_string(digit);
    return "%(" + std::to_string(digit) + ")";
}

}  // namespace

std::string OrderedSmiles(const Hydrocarbon& hydrocarbon)
{
    const std::size_t n = hydrocarbon.numbers.size();
    const Neighbours neighbours = NeighboursOf(hydrocarbon);
    constexpr std::uint32_t kNone = UINT32_MAX;

    // First a depth-first walk, from the lowest number of each piece and to
    // the lowest neighbour first, finds the tree and the ring bonds: a bond
    // to an atom still being walked closes a ring, opened at that atom.
    enum : std::uint8_t { kUnseen, kOpen, kDone };
    std::vector<std::uint8_t> state(n, kUnseen);
    std::vector<std::uint32_t> parent(n, kNone);
    std::vector<std::vector<std::uint32_t>> children(n);
    std::vector<std::vector<std::uint32_t>> opens(n), closes(n);  // ring bonds, by index
    std::uint32_t rings = 0;
    std::vector<std::uint32_t> roots;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> walk;  // atom, next neighbour
    for (std::uint32_t root = 0; root < n; ++root) {
        if (state[root] != kUnseen)
            continue;
        roots.push_back(root);
        state[root] = kOpen;
        walk.push_back({root, neighbours.start[root]});
        while (!walk.empty()) {
            auto& [atom, next] = walk.back();
            if (next == neighbours.start[atom + 1]) {
                state[atom] = kDone;
                walk.pop_back();
                continue;
            }
            const std::uint32_t other = neighbours.atoms[next++];
            if (state[other] == kUnseen) {
                state[other] = kOpen;
                parent[other] = atom;
                children[atom].push_back(other);
                walk.push_back({other, neighbours.start[other]});
            } else if (state[other] == kOpen && other != parent[atom]) {
                opens[other].push_back(rings);
                closes[atom].push_back(rings);
                ++rings;
            }
        }
    }

    // Then the writing, in the same order: a branch in parentheses for every
    // child but the last, ring digits taken lowest first and given back once
    // the atom that closes them is written.
    std::string smiles;
    smiles.reserve(n * 12);
    std::vector<std::uint32_t> digitOf(rings, 0);
    std::vector<std::uint32_t> freeDigits;  // a heap of the digits given back
    std::uint32_t nextDigit = 1;
    const auto emit = [&](std::uint32_t atom) {
        const std::uint32_t degree = neighbours.start[atom + 1] - neighbours.start[atom];
        const std::uint32_t hydrogens = 4 - degree;
        smiles += "[C";
        if (hydrogens > 0)
            smiles += hydrogens == 1 ? "H" : "H" + std::to_string(hydrogens);
        smiles += ":" + std::to_string(hydrocarbon.numbers[atom]) + "]";
        std::vector<std::uint32_t> givenBack;
        for (const std::uint32_t ring : closes[atom]) {
            smiles += RingDigit(digitOf[ring]);
            givenBack.push_back(digitOf[ring]);
        }
        for (const std::uint32_t ring : opens[atom]) {
            std::uint32_t digit = nextDigit;
            if (!freeDigits.empty()) {
                std::pop_heap(freeDigits.begin(), freeDigits.end(), std::greater<>());
                digit = freeDigits.back();
                freeDigits.pop_back();
            } else {
                ++nextDigit;
            }
            digitOf[ring] = digit;
            smiles += RingDigit(digit);
        }
        for (const std::uint32_t digit : givenBack) {
            freeDigits.push_back(digit);
            std::push_heap(freeDigits.begin(), freeDigits.end(), std::greater<>());
        }
    };
    struct Frame {
        std::uint32_t atom;
        std::uint32_t child;
        bool branch;  // written in parentheses
    };
    std::vector<Frame> frames;
    for (const std::uint32_t root : roots) {
        if (!smiles.empty())
            smiles += '.';
        emit(root);
        frames.push_back({root, 0, false});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const auto& below = children[frame.atom];
            if (frame.child == below.size()) {
                if (frame.branch)
                    smiles += ')';
                frames.pop_back();
                continue;
            }
            const std::uint32_t child = below[frame.child++];
            const bool branch = frame.child < below.size();
            if (branch)
                smiles += '(';
            emit(child);
            frames.push_back({child, 0, branch});
        }
    }
    return smiles;
}

}  // namespace chem::detail
