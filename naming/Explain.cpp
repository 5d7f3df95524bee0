#include "naming/Explain.h"

#include "naming/Prefixes.h"

#include <string>

namespace naming {
namespace {

std::string Joined(const std::vector<std::uint32_t>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

std::string Set(const std::vector<std::uint32_t>& numbers) { return "{" + Joined(numbers) + "}"; }

std::string Carbons(const std::vector<std::uint32_t>& labels)
{
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i)
        text += (i ? ", " : "") + std::to_string(labels[i]);
    return text;
}

// The figures of the deciding rule, "what won" against "what lost".
Text Figures(Decided rule, const Evaluation& won, const Evaluation& lost)
{
    switch (rule) {
    case Decided::Substituents: {
        const std::string a = std::to_string(won.substituents), b = std::to_string(lost.substituents);
        return {"the most substituents: " + a + " against " + b, "le plus de substituants : " + a + " contre " + b};
    }
    case Decided::LocantSet:
        return {"the lowest locants: " + Set(won.locants) + " lower than " + Set(lost.locants),
                "les locants les plus bas : " + Set(won.locants) + " plus bas que " + Set(lost.locants)};
    case Decided::CitationOrder:
        return {"with the same locants " + Set(won.locants) + ", the lowest locants in order of citation: " +
                    Joined(won.citation) + " lower than " + Joined(lost.citation),
                "à locants égaux " + Set(won.locants) + ", les locants les plus bas dans l'ordre de citation : " +
                    Joined(won.citation) + " plus bas que " + Joined(lost.citation)};
    case Decided::Alphanumerical:
        return {"the name first in alphanumerical order: " + won.name.en + " before " + lost.name.en,
                "le nom qui vient le premier dans l'ordre alphanumérique : " + won.name.fr + " avant " + lost.name.fr};
    default:
        return {};
    }
}

}  // namespace

Decided Compare(const Evaluation& a, const Evaluation& b)
{
    if (a.substituents != b.substituents)
        return Decided::Substituents;
    if (a.locants != b.locants)
        return Decided::LocantSet;
    if (a.citation != b.citation)
        return Decided::CitationOrder;
    if (a.name.en != b.name.en)
        return Decided::Alphanumerical;
    return Decided::SameName;
}

bool Lower(const Evaluation& a, const Evaluation& b)
{
    switch (Compare(a, b)) {
    case Decided::Substituents: return a.substituents > b.substituents;
    case Decided::LocantSet: return a.locants < b.locants;
    case Decided::CitationOrder: return a.citation < b.citation;
    case Decided::Alphanumerical: {
        const int order = CompareAlphanumerical(SortKeyOf(a.name.en), SortKeyOf(b.name.en));
        return order != 0 ? order < 0 : a.name.en < b.name.en;
    }
    default: return false;
    }
}

std::vector<Text> Explain(const Facts& facts)
{
    std::vector<Text> reasons;
    const std::string n = std::to_string(facts.length);
    const std::string last = "C" + n;
    reasons.push_back({std::string(facts.ring ? "Principal ring" : "Principal chain") + " (C1 to " + last +
                           "): carbons " + Carbons(facts.labels) + ".",
                       std::string(facts.ring ? "Cycle principal" : "Chaîne principale") + " (de C1 à " + last +
                           ") : carbones " + Carbons(facts.labels) + "."});
    const std::string c1 = std::to_string(facts.labels.front());
    reasons.push_back({"C1 is carbon " + c1 + ".", "C1 est le carbone " + c1 + "."});

    if (facts.ring) {
        reasons.push_back({"The ring of " + n + " carbons is the parent: in the 2013 recommendations a ring is senior to any chain.",
                           "Le cycle de " + n + " carbones est le parent : dans les recommandations de 2013, un cycle prime sur toute chaîne."});
    } else if (facts.longestChains <= 1) {
        reasons.push_back({"Longest chain: " + n + " carbons, the only one of that length.",
                           "Chaîne la plus longue : " + n + " carbones, la seule de cette longueur."});
    } else {
        reasons.push_back({"Longest chain: " + n + " carbons.", "Chaîne la plus longue : " + n + " carbones."});
        if (facts.chain != Decided::OnlyOne) {
            const Text figures = Figures(facts.chain, facts.chosen, facts.otherChain);
            reasons.push_back({"Among the chains of " + n + " carbons, " + figures.en + ".",
                               "Parmi les chaînes de " + n + " carbones, " + figures.fr + "."});
        }
        if (facts.chainSameName)
            reasons.push_back({"Other chains of " + n + " carbons give the same name.",
                               "D'autres chaînes de " + n + " carbones donnent le même nom."});
    }

    if (facts.numbering != Decided::OnlyOne) {
        const Text figures = Figures(facts.numbering, facts.chosen, facts.otherNumbering);
        const Text against = facts.ring ? Text{" (best other numbering)", " (meilleure autre numérotation)"}
                                        : Text{" (from the other end)", " (depuis l'autre bout)"};
        reasons.push_back({"Numbering: " + figures.en + against.en + ".", "Numérotation : " + figures.fr + against.fr + "."});
    }
    if (facts.numberingSameName) {
        if (facts.ring)
            reasons.push_back({"Other numberings give the same name.", "D'autres numérotations donnent le même nom."});
        else
            reasons.push_back({"Both directions of numbering give the same name.",
                               "Les deux sens de numérotation donnent le même nom."});
    }
    return reasons;
}

}  // namespace naming
