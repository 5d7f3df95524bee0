// The tree step and the placement written plainly, as nested calls on the
// slots, with the 1000 mark deciding what is placed. The tests compare the
// program's layout with it wherever its descent comes to an end.
#pragma once

#include "layout/Atom.h"

#include <string>
#include <vector>

struct LiteralLayout {
    std::vector<Atom> atoms;  // slots filled by the program, points unplaced
    std::vector<std::string> tree;  // pre-order, two spaces of indent a level
    long long calls = 0;
    long long callLimit = 200000;  // beyond it the descent is taken as endless

    void AddTreeBranch(int parent, int child, int depth)
    {
        Atom& p = atoms[static_cast<std::size_t>(parent)];
        Atom& c = atoms[static_cast<std::size_t>(child)];
        p.visited = 1;
        if (c.right == 0 && c.left == 0 && c.up == 0 && c.down == 0)
            return;
        if (c.visited == 1)
            return;
        tree.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + "C" + std::to_string(child));
        for (int slot : {c.right, c.left, c.up, c.down})
            AddTreeBranch(child, slot, depth + 1);
    }

    void BuildTree()
    {
        tree.push_back("C1");
        const Atom& one = atoms[1];
        for (int slot : {one.right, one.left, one.up, one.down})
            if (slot != 0)
                AddTreeBranch(1, slot, 1);
    }

    // False when the call limit or the depth limit is reached: on these small
    // skeletons a descent that ends is far shallower, so it would not end.
    bool PlaceNeighbours(int parent, int child, int depth = 0)
    {
        if (++calls > callLimit || depth > 300)
            return false;
        Atom& c = atoms[static_cast<std::size_t>(child)];
        const int slots[4] = {c.left, c.right, c.up, c.down};
        for (int s = 0; s < 4; ++s) {
            const int value = slots[s];
            if (value == 0)
                continue;
            if (value != parent) {
                if (!PlaceNeighbours(child, value, depth + 1))
                    return false;
                continue;
            }
            const Atom& p = atoms[static_cast<std::size_t>(parent)];
            if (s < 2 && c.x == kUnplaced && p.y != kUnplaced) {
                c.x = s == 0 ? p.x + 1 : p.x - 1;
                c.y = p.y;
            } else if (s >= 2 && c.y == kUnplaced && p.x != kUnplaced) {
                c.x = p.x;
                c.y = s == 2 ? p.y + 1 : p.y - 1;
            }
        }
        return true;
    }

    bool PlaceFromRoot()
    {
        atoms[1].x = atoms[1].y = 0;
        const Atom one = atoms[1];
        for (int slot : {one.right, one.left, one.up, one.down})
            if (slot != 0 && !PlaceNeighbours(1, slot))
                return false;
        return true;
    }
};
