// The branch search written plainly: one nested call per walked bond and a
// scan of every bond at every visit. The tests compare the program's walk
// with it; the benchmark times it beside the program's.
#pragma once

#include "molecule/Bond.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LiteralSearch {
    std::vector<Bond> bonds;  // the first Nl bonds
    std::vector<std::pair<std::int32_t, std::int32_t>> path;
    std::vector<std::string> lines;
    bool extended = false;

    void Visit(std::int32_t carbon)
    {
        for (std::size_t i = 0; i < bonds.size(); ++i) {
            Bond& b = bonds[i];
            if (b.first == carbon && b.mark == 0) {
                b.mark = 1;
                extended = true;
                path.emplace_back(b.first, b.second);
                Visit(b.second);
            }
            if (b.second == carbon && b.mark == 0) {
                b.mark = 2;
                extended = true;
                path.emplace_back(b.second, b.first);
                Visit(b.first);
            }
        }
        if (extended) {
            extended = false;
            std::string line;
            for (const auto& [from, to] : path)
                line += std::to_string(from) + "-" + std::to_string(to) + "  ";
            lines.push_back(line);
        }
        if (!path.empty())
            path.pop_back();
    }

    // The pair lines of a search from the radical; the marks stay in bonds.
    static LiteralSearch Run(std::vector<Bond> bonds, std::int32_t radical)
    {
        LiteralSearch search;
        search.bonds = std::move(bonds);
        search.Visit(radical);
        return search;
    }
};
