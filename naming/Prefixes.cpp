#include "naming/Prefixes.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace naming {

SortKey SortKeyOf(const std::string& english)
{
    SortKey key;
    for (std::size_t i = 0; i < english.size();) {
        const char c = english[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::uint32_t value = 0;
            while (i < english.size() && std::isdigit(static_cast<unsigned char>(english[i])))
                value = value * 10 + static_cast<std::uint32_t>(english[i++] - '0');
            key.locants.push_back(value);
        } else if (english.compare(i, 5, "tert-") == 0) {
            key.italic += "tert";
            i += 5;
        } else {
            if (std::islower(static_cast<unsigned char>(c)))
                key.roman += c;
            ++i;
        }
    }
    return key;
}

int CompareAlphanumerical(const SortKey& a, const SortKey& b)
{
    if (int c = a.roman.compare(b.roman))
        return c;
    if (int c = a.italic.compare(b.italic))
        return c;
    if (a.locants != b.locants)
        return a.locants < b.locants ? -1 : 1;
    return 0;
}

int ComparePrefixes(const Prefix& a, const Prefix& b)
{
    if (int c = CompareAlphanumerical(a.key, b.key))
        return c;
    return a.text.en.compare(b.text.en);
}

namespace {

// Enclosing marks from the innermost out: ( ), [ ], { }, then ( ) again.
Text Enclose(const Text& text, std::uint32_t depth)
{
    static const char* open[] = {"(", "[", "{"};
    static const char* close[] = {")", "]", "}"};
    Text enclosed{open[depth % 3], open[depth % 3]};
    enclosed += text;
    enclosed += close[depth % 3];
    return enclosed;
}

struct Group {
    const Prefix* prefix;
    std::vector<std::uint32_t> locants;
};

std::vector<Group> Groups(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& substituents,
                          const std::vector<const Prefix*>& prefixOf)
{
    std::map<std::uint32_t, std::vector<std::uint32_t>> byClass;
    for (const auto& [locant, cls] : substituents)
        byClass[cls].push_back(locant);
    std::vector<Group> groups;
    for (auto& [cls, locants] : byClass) {
        std::sort(locants.begin(), locants.end());
        groups.push_back({prefixOf[cls], std::move(locants)});
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return ComparePrefixes(*a.prefix, *b.prefix) < 0; });
    return groups;
}

}  // namespace

std::vector<std::uint32_t> CitationOrder(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& substituents,
                                         const std::vector<const Prefix*>& prefixOf)
{
    std::vector<std::uint32_t> order;
    order.reserve(substituents.size());
    for (const Group& group : Groups(substituents, prefixOf))
        order.insert(order.end(), group.locants.begin(), group.locants.end());
    return order;
}

bool AssemblePrefixes(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& substituents,
                      const std::vector<const Prefix*>& prefixOf, bool citeLocants, PrefixPart& part,
                      Text& failure)
{
    part = {};
    bool firstGroup = true;
    for (const Group& group : Groups(substituents, prefixOf)) {
        const Prefix& prefix = *group.prefix;
        const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(group.locants.size(), kLargestTerm + 1));
        if (count > kLargestTerm) {
            const std::string many = std::to_string(group.locants.size());
            failure = {"The prefix " + prefix.text.en + " would be repeated " + many +
                           " times: IUPAC multiplying prefixes stop at 9,999.",
                       "Le préfixe " + prefix.text.fr + " serait répété " + many +
                           " fois : les préfixes multiplicatifs de l'UICPA s'arrêtent à 9 999."};
            return false;
        }
        if (!firstGroup)
            part.text += "-";
        firstGroup = false;
        if (citeLocants) {
            for (std::size_t i = 0; i < group.locants.size(); ++i)
                part.text += (i ? "," : "") + std::to_string(group.locants[i]);
            part.text += "-";
        }
        Text cited;
        std::uint32_t depth = prefix.depth;
        switch (prefix.kind) {
        case Prefix::Kind::Plain:
            cited = SimpleMultiplier(count);
            if (count > 1 && prefix.multipliedInParentheses) {
                cited += Enclose(prefix.text, depth);
                ++depth;
            } else {
                cited += prefix.text;
            }
            break;
        case Prefix::Kind::Tert:
            cited = SimpleMultiplier(count);
            if (count > 1)
                cited += "-";
            cited += prefix.text;
            break;
        case Prefix::Kind::Locanted:
        case Prefix::Kind::Compound:
            cited = prefix.kind == Prefix::Kind::Locanted ? SimpleMultiplier(count) : CompoundMultiplier(count);
            cited += Enclose(prefix.text, depth);
            ++depth;
            break;
        }
        part.text += cited;
        part.depth = std::max(part.depth, depth);
    }
    return true;
}

}  // namespace naming
